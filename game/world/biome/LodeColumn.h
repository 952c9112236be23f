#pragma once
// The ore tests of one world column at once. NormalBiome::Underground tests each lode with one
// 3D simplex sample per cell, and a later lode overrides an earlier one; in a column only y
// changes, so the samples of a lode are taken together (SimplexNoise3D::SampleColumn, bit for
// bit Sample) for the cells the block function can ask about, and the ore each cell ends with
// is kept: exactly what walking the lodes cell by cell gives. Made and used by one thread.

#include <array>
#include <cstdint>
#include <vector>

#include "game/world/biome/Lode.h"

namespace Qub {

class LodeColumn {
public:
  // No lode passes at a covered height.
  static constexpr std::uint32_t NoOre = UINT32_MAX;

  // Tests every lode of lodes at world column (x, z) for the cells from chunkY up to the
  // chunk's top or top (the column's surface), whichever is lower, within each lode's heights.
  void Fill(const std::vector<Lode>& lodes, std::int32_t x, std::int32_t z, std::int32_t chunkY, std::int32_t top);
  // Whether the last Fill tested world y (every lode whose heights hold y was tested there).
  bool Covers(std::int32_t y) const { return first <= y && y <= last; }
  // The block of the last lode whose noise lies above its threshold at world y, or NoOre; y
  // must be covered.
  std::uint32_t OreAt(std::int32_t y) const { return ores[static_cast<std::size_t>(y - first)]; }

private:
  static constexpr std::size_t Height = 128;  // a chunk's cells on y
  std::int32_t first = 0, last = -1;
  std::array<std::uint32_t, Height> ores{};  // [y - first]
  std::vector<float> ys, values;             // scratch of Fill
};

}  // namespace Qub
