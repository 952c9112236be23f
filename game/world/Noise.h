#pragma once
// The terrain's noise and position-tagged random values. The weights and tests are pure
// functions of their input (any thread); GetRndValueByXZ draws from the world's generator.

#include <cstdint>

#include "engine/core/Math.h"

namespace Qub {

class Noise {
public:
  // Exactly 1 when x == z (no draw); otherwise a uniform value in [0, percent) that takes one
  // draw from QubWorld::Random over [min*100, max*100). The thread that owns QubWorld::Random.
  static float GetRndValueByXZ(int32_t x, int32_t z, int32_t percent);
  // GetRndValueByXZ in two steps, for callers that draw many values for one (x, z): the range
  // the coordinates set (any thread), then one value from it (as GetRndValueByXZ, same thread
  // rule). Together they give exactly what GetRndValueByXZ gives.
  struct XZRange {
    bool diagonal = false;
    int lo = 0, hi = 0;
  };
  static XZRange RangeOfXZ(int32_t x, int32_t z);
  static float DrawInRange(const XZRange& range, int32_t percent);

  // 2D simplex in 0..1 at (position + offset) * scale * 0.05 / 16 (16 = chunk width). Any thread.
  static float GetBiomeWeight(Engine::Int2 position, Engine::Int2 offset, float scale);
  // 2D simplex in 0..1 at (position + offset) * scale * 0.08. Any thread.
  static float GetDetailWeight(Engine::Int2 position, Engine::Int2 offset, float scale);
  // The simplex weight in 0..1 at (x, y) * frequency, the formula both weights share. Any thread.
  static float SimplexWeight(int32_t x, int32_t y, float frequency);
  // The cave test: the mean of the six axis-pair Perlin samples of (position + offset) * scale
  // lies above threshold. Any thread.
  static bool Get3DPerlin(Engine::Int3 position, float offset, float scale, float threshold);
  // |P(x, y) - 0.5| * 2 with the 2D Perlin noise: 0 along ridges, in 0..1. Any thread.
  static float RidgeNoise(float x, float y);

  // Frequencies of the two weights for a biome scale.
  static float BiomeFrequency(float scale) { return scale * 0.05f / 16.0f; }
  static float DetailFrequency(float scale) { return scale * 0.08f; }
};

}  // namespace Qub
