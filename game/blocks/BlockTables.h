#pragma once
// The table rows the block registry and the light pass read, behind one seam: the game hands
// the registry its loaded tables (LoadedBlockTables), tests and benchmarks rows of their own
// (MemoryBlockTables).

#include <cstdint>
#include <vector>

#include "game/tables/Table_Block.h"
#include "game/tables/Table_Item.h"

namespace Qub {

class BlockTables {
public:
  using BlockConfig = Table_Block::BlockConfig;
  using ItemConfig = Table_Item::ItemConfig;

  virtual ~BlockTables() = default;

  // The block row of id, or null; the row lives as long as the tables. Any thread.
  virtual const BlockConfig* OnGetBlockConfig(uint8_t id) const = 0;

  // The item row of id, or null; the row lives as long as the tables. Any thread.
  virtual const ItemConfig* OnGetItemConfig(uint32_t id) const = 0;

  // Every id that a block or item row names, in no particular order. Any thread.
  virtual std::vector<uint32_t> AllIds() const = 0;
};

}  // namespace Qub
