#include "game/core/InitTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/Block.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/tables/Table_Block.h"
#include "game/tables/Table_Item.h"
#include "game/core/SaveDataManager.h"
#include "game/core/StartupWait.h"
#include "game/tables/TableTypes.h"
#include "game/world/structure/ReadStructData.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Excel/TableCollection.h"

namespace {

constexpr auto InitTableLog = Lumo::GameLog("InitTable", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

namespace {

// Why the tables or the asset bundles the game needs are not there; empty when they are.
std::string MissingGameData() {
  if (std::string error = Lumo::TableCollection::LoadError(); !error.empty()) return error;
  if (!Lumo::TableCollection::InitCompleted()) return {};
  const auto blocks = Lumo::TableCollection::Get<Table_Block>();
  if (!blocks) return "the block table Table_Block did not load";
  if (!Lumo::TableCollection::Get<Table_Item>()) return "the item table Table_Item did not load";
  const bool hasAir = std::any_of(blocks->allBlockConfigs.begin(), blocks->allBlockConfigs.end(),
                                  [](const auto& row) { return row.ID == Block::Air; });
  if (!hasAir) return fmt::format("Table_Block has no row for air (ID {})", Block::Air);
  if (const Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance()) {
    if (const auto failed = assets->FailedBundles(); !failed.empty())
      return fmt::format("the asset bundle {} cannot be read", failed.front());
  }
  return {};
}

}  // namespace

Engine::Task<void> InitTable::Process() {
  // The tables load on their own (off the main thread) while the save is read.
  TableTypes::Register();
  Engine::Scheduler::Start(Lumo::TableCollection::Initialize(), "TableCollection.Initialize");

  if (SaveDataManager* save = SaveDataManager::Instance()) {
    save->Initialize();
  } else {
    InitTableLog.Error("the game scene has no SaveDataManager; no world is loaded");
  }
  // Registers the structures before it first waits, so they are there before the world starts.
  Engine::Scheduler::Start(ReadStructData::ReadData(), "ReadStructData.ReadData");
  const bool ready = co_await StartupWait::Until([] {
    const SaveDataManager* manager = SaveDataManager::Instance();
    return !Lumo::TableCollection::LoadError().empty() ||
           ((manager == nullptr || manager->isInit) && Lumo::TableCollection::InitCompleted());
  });
  // Without its data the game would wait forever or play a different world than the saved one.
  if (const std::string missing = MissingGameData(); !missing.empty()) {
    Lumo::Utilities::Error("fatal: the game cannot start without its data: " + missing);
    Engine::Application::Quit(Engine::Application::FatalExitCode);
    co_return;
  }
  if (!ready) {
    InitTableLog.Error(
        fmt::format("{} not ready after {} s; the game cannot start",
                    Lumo::TableCollection::InitCompleted() ? "the world save is" : "the tables are",
                    StartupWait::Limit.count()));
    Engine::Application::Quit(Engine::Application::FatalExitCode);
    co_return;
  }
  // Before any thread that reads blocks (generation, meshing) starts.
  LoadedBlockTables::FillBlockRegistry();
}

}  // namespace Qub
