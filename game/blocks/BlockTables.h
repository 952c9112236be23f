#pragma once
// The table rows the block registry and the light pass read, behind one seam: the game hands
// the registry its loaded tables, tests and benchmarks hand it rows of their own.

#include <cstdint>
#include <string>
#include <vector>

namespace Qub {

class BlockTables {
public:
  // The fields of a block table row that blocks read.
  struct BlockConfig {
    uint8_t ID = 0;
    std::string BlockType;
    uint8_t Opacity = 0;
    uint8_t Light = 0;
    bool IsPlant = false;
  };

  // The fields of an item table row that blocks read.
  struct ItemConfig {
    uint32_t ID = 0;
    std::string BlockType;
  };

  virtual ~BlockTables() = default;

  // The block row of id, or null; the row lives as long as the tables. Any thread.
  virtual const BlockConfig* OnGetBlockConfig(uint8_t id) const = 0;

  // The item row of id, or null; the row lives as long as the tables. Any thread.
  virtual const ItemConfig* OnGetItemConfig(uint32_t id) const = 0;

  // Every id that a block or item row names, in no particular order. Any thread.
  virtual std::vector<uint32_t> AllIds() const = 0;
};

}  // namespace Qub
