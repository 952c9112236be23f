#pragma once
// The cave and ore rules of one world column at once. NormalBiome::Underground settles a cell
// below the surface with one cave test and one 3D simplex sample per lode, a later lode
// overriding an earlier one; in a column only y changes, so the samples of a lode are taken
// together (SimplexNoise3D::SampleColumn, bit for bit Sample) and the block each cell ends with
// is kept: exactly what Underground gives cell by cell. Made and used by one thread.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/world/biome/BiomeAttributes.h"

namespace Qub {

class UndergroundColumn {
public:
  // Settles the cells of world column (x, z) of biome a from chunkY up to the chunk's top or
  // top, whichever is lower. caves[y - chunkY] is the column's cave test at y
  // (CaveNoise::TestColumn for a's cave rule); unread when a has no caves.
  void Fill(const BiomeAttributes& a, std::span<const std::uint8_t, 128> caves, std::int32_t x, std::int32_t z,
            std::int32_t chunkY, std::int32_t top);
  // Whether the last Fill settled world y.
  bool Covers(std::int32_t y) const { return first <= y && y <= last; }
  // What Underground gives at world y of the filled column; y must be covered.
  std::uint32_t BlockAt(std::int32_t y) const { return blocks[static_cast<std::size_t>(y - first)]; }

private:
  static constexpr std::size_t Height = 128;  // a chunk's cells on y
  static constexpr std::uint32_t NoOre = UINT32_MAX;
  std::int32_t first = 0, last = -1;
  std::array<std::uint32_t, Height> blocks{};  // [y - first]
  std::array<std::uint32_t, Height> ores{};    // scratch of Fill: the last passing lode's block
  std::vector<float> ys, values;               // scratch of Fill
};

}  // namespace Qub
