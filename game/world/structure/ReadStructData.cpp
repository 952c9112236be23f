/*
 * Loads the castle's blocks from a JSON asset and shares them by name through one locked map.
 * ReadData calls Register, which takes the asset's text through FromJson and ToDictionary and ends
 * in Add; a failure on the way leaves the map as it was. Get then hands out the stored immutable
 * list without copying its blocks.
 */
#include "game/world/structure/ReadStructData.h"

#include <fmt/format.h>

#include "engine/tasks/Awaitables.h"
#include "game/world/structure/SerializableDictionary.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/AssetBundle/TextAsset.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ReadStructDataLog = Lumo::GameLog("ReadStructData", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

namespace {

void Register(const std::string& name) {
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  if (assets == nullptr) {
    ReadStructDataLog.Error(fmt::format("no asset system; the {} is not registered", name));
    return;
  }
  const std::string address = fmt::format(fmt::runtime(ReadStructData::StructurePath), name);
  // The asset system logs a missing asset itself.
  const std::shared_ptr<Lumo::TextAsset> file = assets->LoadObject<Lumo::TextAsset>(address);
  if (!file) return;
  const std::optional<SerializableDictionary> data = SerializableDictionary::FromJson(file->GetText(), address);
  if (!data) return;
  std::optional<StructureBlocks> blocks = data->ToDictionary();
  // ToDictionary logs the repeated position but knows no file, so this message supplies the
  // address.
  if (!blocks) {
    ReadStructDataLog.Error(fmt::format("{} is rejected; the {} is not registered", address, name));
    return;
  }
  ReadStructData::Add(name, std::move(*blocks));
}

}  // namespace

Engine::Task<void> ReadStructData::ReadData() {
  Register("castle");
  auto frame = Engine::NextFrame();
  co_await frame;
}

std::shared_ptr<const StructureBlocks> ReadStructData::Get(std::string_view name) {
  std::lock_guard guard(lock);
  const auto found = structureDic.find(std::string(name));
  // The caller becomes a shared owner, so a list already handed out outlives Clear.
  return found == structureDic.end() ? nullptr : found->second;
}

bool ReadStructData::Add(const std::string& name, StructureBlocks blocks) {
  std::lock_guard guard(lock);
  // try_emplace keeps the first list: a second ReadData would parse the castle again and get false
  // here, which Register ignores.
  return structureDic.try_emplace(name, std::make_shared<const StructureBlocks>(std::move(blocks))).second;
}

void ReadStructData::Clear() {
  std::lock_guard guard(lock);
  structureDic.clear();
}

}  // namespace Qub
