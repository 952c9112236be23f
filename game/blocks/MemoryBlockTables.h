#pragma once
// Block and item rows held in memory: fixtures for tests and benchmarks, and rows built in code.

#include <string>
#include <unordered_map>

#include "game/blocks/BlockTables.h"

namespace Qub {

class MemoryBlockTables : public BlockTables {
public:
  // Adds or replaces the block row of row.ID. Not while another thread reads the tables.
  void AddBlock(BlockConfig row);
  // Adds or replaces a block row with these fields, the others zero. Same thread rule.
  void AddBlock(uint8_t id, std::string blockType, uint8_t opacity = 0, uint8_t light = 0,
                bool isPlant = false);

  // Adds or replaces the item row of row.ID. Not while another thread reads the tables.
  void AddItem(ItemConfig row);
  // Adds or replaces an item row with these fields, the others zero. Same thread rule.
  void AddItem(uint32_t id, std::string blockType);

  const BlockConfig* OnGetBlockConfig(uint8_t id) const override;
  const ItemConfig* OnGetItemConfig(uint32_t id) const override;
  std::vector<uint32_t> AllIds() const override;

private:
  // Node-based maps keep row addresses stable while rows are added.
  std::unordered_map<uint8_t, BlockConfig> blocks;
  std::unordered_map<uint32_t, ItemConfig> items;
};

}  // namespace Qub
