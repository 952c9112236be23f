/*
 * Keeps block and item rows in two hash maps keyed by id and hands out pointers to the stored
 * rows. The overloads that take single fields build a row and pass it to the row overloads. Adding
 * an id again assigns over the stored row, so a pointer fetched earlier then shows the new values.
 */
#include "game/blocks/MemoryBlockTables.h"

#include <algorithm>

namespace Qub {

void MemoryBlockTables::AddBlock(BlockConfig row) {
  const uint8_t id = row.ID;
  blocks.insert_or_assign(id, std::move(row));
}

void MemoryBlockTables::AddBlock(uint8_t id, std::string blockType, uint8_t opacity,
                                 uint8_t light, bool isPlant) {
  BlockConfig row;
  row.ID = id;
  row.BlockType = std::move(blockType);
  row.Opacity = opacity;
  row.Light = light;
  row.IsPlant = isPlant;
  AddBlock(std::move(row));
}

void MemoryBlockTables::AddItem(uint32_t id, std::string blockType) {
  ItemConfig row;
  row.ID = id;
  row.BlockType = std::move(blockType);
  AddItem(std::move(row));
}

void MemoryBlockTables::AddItem(ItemConfig row) {
  const uint32_t id = row.ID;
  items.insert_or_assign(id, std::move(row));
}

const BlockTables::BlockConfig* MemoryBlockTables::OnGetBlockConfig(uint8_t id) const {
  const auto found = blocks.find(id);
  return found == blocks.end() ? nullptr : &found->second;
}

const BlockTables::ItemConfig* MemoryBlockTables::OnGetItemConfig(uint32_t id) const {
  const auto found = items.find(id);
  return found == items.end() ? nullptr : &found->second;
}

std::vector<uint32_t> MemoryBlockTables::AllIds() const {
  std::vector<uint32_t> ids;
  for (const auto& [id, row] : blocks) ids.push_back(id);
  for (const auto& [id, row] : items) {
    // An id in both maps is listed once: block 5 with items 5 and 300 gives 5, 300. The list
    // follows map order and is not sorted.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

}  // namespace Qub
