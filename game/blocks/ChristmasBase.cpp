/*
 * Turns a broken Christmas block into item stacks and lets a finished dig take down a whole tree.
 * DropInto flattens what DropItems rolls into a list of repeated ids, while FellTree runs the
 * ordinary dig and hands over to the tree's model component at the end. The rolls read the block's
 * table row by ID, and RarityIndex selects both the stack sizes and the odds of extras.
 */
#include "game/blocks/ChristmasBase.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/blocks/ChristmasTreeEntity.h"
#include "game/tables/Table_ChristmasBlock.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/KitRandom.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/TableCollection.h"

namespace {

constexpr auto ChristmasBaseLog = Lumo::GameLog("ChristmasBase", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {
namespace {

// A uniformly chosen item of the drop group, or none for a missing or empty group.
std::optional<uint32_t> DrawFrom(const Table_ChristmasBlock::DropItemConfig* group) {
  if (group == nullptr || group->itemID.empty()) return std::nullopt;
  const int pick = Lumo::KitRandom::Range(0, static_cast<int>(group->itemID.size()));
  return static_cast<uint32_t>(group->itemID[static_cast<size_t>(pick)]);
}

}  // namespace

std::vector<std::pair<uint32_t, int32_t>> ChristmasBase::DropItems(int randomItemsNum) const {
  std::vector<std::pair<uint32_t, int32_t>> result;
  const auto table = Lumo::TableCollection::Get<Table_ChristmasBlock>();
  const Table_ChristmasBlock::ChristmasBlockConfig* config = table ? table->OnGetChristmasBlockConfig(ID) : nullptr;
  if (config == nullptr) {
    ChristmasBaseLog.Error(
        fmt::format("no Table_ChristmasBlock row for block {}; nothing drops", ID));
    return result;
  }
  // Indexes three-entry arrays unchecked, so RarityIndex must stay within 0 to 2.
  const auto rarity = static_cast<size_t>(RarityIndex);
  for (const int32_t group : config->mustDrop) {
    if (const auto drawn = DrawFrom(table->OnGetDropItemConfig(group))) {
      result.emplace_back(*drawn, Lumo::KitRandom::Range(mustDropNum[rarity].first, mustDropNum[rarity].second));
    }
  }
  // One roll gates the whole batch of extras; once it passes, each draw below is independent, so a
  // group can come up repeatedly.
  if (Lumo::KitRandom::Range(0.0f, 1.0f) < rarityWeight[rarity]) {
    const std::vector<int32_t>& pairs = config->randomDrop;
    int total = 0;
    // randomDrop is flat: group id at even positions, its weight right after. A total of 0 skips
    // the draws.
    for (size_t i = 1; i < pairs.size(); i += 2) total += pairs[i];
    for (int n = 0; n < randomItemsNum && total > 0; ++n) {
      const int roll = Lumo::KitRandom::Range(0, total);
      int sum = 0;
      for (size_t i = 1; i < pairs.size(); i += 2) {
        sum += pairs[i];
        // The first running sum above the roll wins. With pairs {7, 30, 8, 70}, a roll of 29 takes
        // group 7 and a roll of 30 takes group 8.
        if (sum <= roll) continue;
        const Table_ChristmasBlock::DropItemConfig* group = table->OnGetDropItemConfig(pairs[i - 1]);
        // Reading group->num is guarded by drawn, which is empty for a null group.
        if (const auto drawn = DrawFrom(group)) result.emplace_back(*drawn, group->num);
        break;
      }
    }
  }
  const int fillers = Lumo::KitRandom::Range(1, 3);
  for (int n = 0; n < fillers; ++n) {
    const auto filler = garbageIDs[static_cast<size_t>(Lumo::KitRandom::Range(0, static_cast<int>(garbageIDs.size())))];
    result.emplace_back(filler, Lumo::KitRandom::Range(1, 3));
  }
  return result;
}

float ChristmasBase::FellTree(Engine::Int3 cell, bool reset) {
  const float progress = PlainDig(cell, reset);
  if (progress < 1) return progress;
  const ChunkSystem* chunks = QubWorld::Entity;
  Engine::GameObject* object = chunks ? chunks->GetModelObject(cell) : nullptr;
  if (auto* tree = object ? object->GetComponent<ChristmasTreeEntity>() : nullptr) tree->OnRemove(cell);
  return progress;
}

bool ChristmasBase::DropInto(std::vector<uint32_t>& items, int randomItemsNum) const {
  // A negative count is raised to 0 first, as the cast to size_t would make it enormous.
  for (const auto& [id, count] : DropItems(randomItemsNum)) items.insert(items.end(), static_cast<size_t>(std::max(count, 0)), id);
  return true;
}

}  // namespace Qub
