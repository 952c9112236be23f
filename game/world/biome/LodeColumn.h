#pragma once
// The ore tests of one world column at once. NormalBiome::Underground tests each lode with one
// 3D simplex sample per cell; in a column only y changes, so the samples of a lode are taken
// together (SimplexNoise3D::SampleColumn, bit for bit Sample) for the cells the block function
// can ask about, and the tests give exactly what sampling cell by cell gives. Made and used by
// one thread.

#include <cstdint>
#include <vector>

#include "game/world/biome/Lode.h"

namespace Qub {

class LodeColumn {
public:
  // Tests every lode of lodes at world column (x, z) for the cells from chunkY up to the
  // chunk's top or top (the column's surface), whichever is lower, within each lode's heights.
  // lodes must outlive the tests.
  void Fill(const std::vector<Lode>& lodes, std::int32_t x, std::int32_t z, std::int32_t chunkY, std::int32_t top);
  // Whether lodes[n] was tested at world y by the last Fill.
  bool Covers(std::size_t n, std::int32_t y) const {
    return n < ranges.size() && ranges[n].first <= y && y <= ranges[n].last;
  }
  // The test of lodes[n] at world y (noise above its threshold); y must be covered.
  bool Passes(std::size_t n, std::int32_t y) const { return passes[n * Height + static_cast<std::size_t>(y - ranges[n].first)] != 0; }

private:
  static constexpr std::size_t Height = 128;  // a chunk's cells on y
  struct Range {
    std::int32_t first = 0, last = -1;
  };
  std::vector<Range> ranges;
  std::vector<std::uint8_t> passes;  // [n * Height + y - first]
  std::vector<float> ys, values;     // scratch of Fill
};

}  // namespace Qub
