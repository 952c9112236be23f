#pragma once
// The cave test of one chunk at once. Noise::Get3DPerlin averages six axis-pair Perlin samples;
// in a chunk each pair depends on two coordinates only, so the samples are taken once per
// (x, y), (y, z) and (x, z) of the chunk instead of six per cell, and the test gives exactly
// what Get3DPerlin gives. Made and used by one thread.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Qub {

class CaveNoise {
public:
  // The samples for every cell of the chunk at chunkPos with cave rule offset and scale.
  CaveNoise(Engine::Int3 chunkPos, float offset, float scale);

  // Whether these samples serve a cave rule of offset and scale.
  bool Serves(float offset, float scale) const { return offset == ruleOffset && scale == ruleScale; }
  // out[y] = Get3DPerlin(chunkPos + (i, y, j), offset, scale, threshold) for every y of the
  // chunk's column (i, j).
  void TestColumn(int i, int j, float threshold, std::span<std::uint8_t, 128> out) const;

private:
  float ruleOffset, ruleScale;
  // [i * 128 + y] or [j * 128 + y]; [i * 16 + j].
  std::vector<float> xy, yx, yz, zy, xz, zx;
};

}  // namespace Qub
