#pragma once
// The block and item tables loaded by the table collection, as the block registry reads them.

#include <memory>

#include "game/blocks/BlockTables.h"

namespace Qub {

class LoadedBlockTables : public BlockTables {
public:
  // Reads rows from the two tables, which this object keeps alive; either may be null.
  LoadedBlockTables(std::shared_ptr<const Table_Block> blocks, std::shared_ptr<const Table_Item> items);

  // Fills Block's registry from the table collection's loaded tables, kept for the process;
  // a registry that is already filled is left as it is. Main thread, once the tables have loaded and before any thread
  // that reads blocks starts.
  static void FillBlockRegistry();

  // Rows by id; a table that fails the lookup (two rows with one id) is logged, giving null.
  const BlockConfig* OnGetBlockConfig(uint8_t id) const override;
  const ItemConfig* OnGetItemConfig(uint32_t id) const override;
  std::vector<uint32_t> AllIds() const override;

private:
  std::shared_ptr<const Table_Block> blocks;
  std::shared_ptr<const Table_Item> items;
};

}  // namespace Qub
