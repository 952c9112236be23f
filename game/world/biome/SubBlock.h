#pragma once
// One surface layer rule of a biome: columns whose stored height is below maxHeight get
// surfaceBlock on top and fillHeight - 1 cells of subSurfaceBlock under it. Plain data from the
// biome's data asset.

#include <cstdint>

namespace Qub {

struct SubBlock {
  std::uint8_t surfaceBlock = 1;
  std::uint8_t subSurfaceBlock = 2;
  std::int32_t maxHeight = 0;
  std::int32_t fillHeight = 1;
};

}  // namespace Qub
