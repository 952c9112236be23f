#pragma once
// A value per world column (x, z) for the generator's column maps. Columns are kept in blocks of
// one chunk's 16 x 16 columns, so filling a chunk's columns touches one entry instead of 256 and
// the map grows by a chunk at a time. Made and used by one thread.

#include <bitset>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"
#include "game/world/Int2Hash.h"

namespace Qub {

class ColumnMap {
public:
  // Stores value for column, replacing an earlier one.
  void Set(Engine::Int2 column, std::uint32_t value);
  // Whether column has a value.
  bool contains(Engine::Int2 column) const;
  // The value of column; throws std::out_of_range when it has none.
  std::uint32_t at(Engine::Int2 column) const;
  // The number of columns with a value.
  std::size_t size() const { return count; }

private:
  static constexpr int Side = 16;  // columns per block side: a chunk's width
  struct Block {
    std::uint32_t values[Side * Side] = {};
    std::bitset<Side * Side> present;
  };
  static Engine::Int2 BlockOf(Engine::Int2 column);
  static int IndexIn(Engine::Int2 column);

  std::unordered_map<Engine::Int2, Block, Int2Hash> blocks;
  std::size_t count = 0;
};

}  // namespace Qub
