#pragma once
// A value per world column (x, z) for the generator's column maps. Columns are kept in blocks of
// one chunk's 16 x 16 columns, so filling a chunk's columns touches one entry instead of 256 and
// the map grows by a chunk at a time. Values are uint32 at the interface and 16-bit inside
// (biome ids and heights); blocks far from the player are packed (CellPacker) and unpacked when
// read or written again. Made and used by one thread.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "game/world/Int2Hash.h"

namespace Qub {

class ColumnMap {
public:
  // Stores value (below 65536) for column, replacing an earlier one.
  void Set(Engine::Int2 column, std::uint32_t value);
  // Whether column has a value.
  bool contains(Engine::Int2 column) const;
  // The value of column; throws std::out_of_range when it has none.
  std::uint32_t at(Engine::Int2 column) const;
  // The number of columns with a value.
  std::size_t size() const { return count; }

  // Packs every block more than keepBlocks blocks (chunks) from the block of centre on x or z;
  // returns how many it packed.
  std::size_t CompactFarFrom(Engine::Int2 centre, int keepBlocks);
  // Bytes the values take now: 512 per unpacked block, the packed size of the others.
  std::size_t ValueBytes() const;

private:
  static constexpr int Side = 16;  // columns per block side: a chunk's width
  using Values = std::array<std::uint16_t, Side * Side>;
  struct Block {
    std::unique_ptr<Values> values = std::make_unique<Values>();  // null while packed
    std::vector<std::uint8_t> packed;
    std::bitset<Side * Side> present;
  };
  static Engine::Int2 BlockOf(Engine::Int2 column);
  static int IndexIn(Engine::Int2 column);
  // The values of block, unpacked first when packed.
  static Values& Unpacked(Block& block);

  mutable std::unordered_map<Engine::Int2, Block, Int2Hash> blocks;  // at() may unpack
  std::size_t count = 0;
};

}  // namespace Qub
