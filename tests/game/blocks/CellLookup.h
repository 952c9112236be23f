#pragma once
// A block lookup over a few listed cells, for mesher fixtures; cells not listed are air.

#include <map>
#include <tuple>

#include "game/blocks/Block.h"
#include "game/blocks/BlockLookup.h"

namespace Qub::Testing {

class CellLookup : public BlockLookup {
public:
  std::map<std::tuple<int, int, int>, uint32_t> cells;
  void Set(Engine::Int3 cell, uint32_t id) { cells[{cell.x, cell.y, cell.z}] = id; }
  uint32_t GetBlock(Engine::Int3 cell) const override {
    const auto found = cells.find({cell.x, cell.y, cell.z});
    return found == cells.end() ? Block::Air : found->second;
  }
};

}  // namespace Qub::Testing
