/*
 * Feeds the block registry from the loaded block and item tables. FillBlockRegistry hands the
 * registry an object that is kept until the process ends; lookups forward to the tables and turn a
 * thrown runtime_error into a logged null. An absent table gives null without a log entry and adds
 * no ids.
 */
#include "game/blocks/LoadedBlockTables.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "game/blocks/Block.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {

LoadedBlockTables::LoadedBlockTables(std::shared_ptr<const Table_Block> blockTable,
                                     std::shared_ptr<const Table_Item> itemTable)
    : blocks(std::move(blockTable)), items(std::move(itemTable)) {}

void LoadedBlockTables::FillBlockRegistry() {
  // The registry points into these rows for the whole process, so the first tables are kept
  // and a later call (a reloaded game scene) changes nothing while the registry stands.
  static std::unique_ptr<LoadedBlockTables> kept;
  // The tables are fetched on the first call alone, so they must have loaded by then.
  if (!kept)
    kept = std::make_unique<LoadedBlockTables>(Lumo::TableCollection::Get<Table_Block>(),
                                               Lumo::TableCollection::Get<Table_Item>());
  // Tested apart from kept, so a registry found unfilled on a later call is filled from the same
  // first tables.
  if (!Block::IsRegistryFilled()) Block::FillRegistry(*kept);
}

const BlockTables::BlockConfig* LoadedBlockTables::OnGetBlockConfig(uint8_t id) const {
  if (!blocks) return nullptr;
  try {
    return blocks->OnGetBlockConfig(id);
  } catch (const std::runtime_error& error) {
    Lumo::Utilities::Error(fmt::format("Block {}: block row unreadable: {}", id, error.what()));
    return nullptr;
  }
}

const BlockTables::ItemConfig* LoadedBlockTables::OnGetItemConfig(uint32_t id) const {
  if (!items) return nullptr;
  try {
    return items->OnGetItemConfig(id);
  } catch (const std::runtime_error& error) {
    Lumo::Utilities::Error(fmt::format("Block {}: item row unreadable: {}", id, error.what()));
    return nullptr;
  }
}

std::vector<uint32_t> LoadedBlockTables::AllIds() const {
  std::vector<uint32_t> ids;
  if (blocks) {
    for (const auto& row : blocks->allBlockConfigs) ids.push_back(row.ID);
  }
  if (items) {
    for (const auto& row : items->allItemConfigs) ids.push_back(row.ID);
  }
  std::sort(ids.begin(), ids.end());
  // unique drops neighbouring duplicates only, hence the sort: 1, 3, 3, 256 becomes 1, 3, 256.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace Qub
