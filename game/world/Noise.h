#pragma once
// The terrain's noise and position-tagged random values. The weights and tests are pure
// functions of their input (any thread); GetRndValueByXZ draws from the world's generator.

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/math/Random.h"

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
  // The test DrawInRange(range, percent) <= bar decided in the draw's integer space, for callers
  // that test many draws of one range against one bar: the value only grows with the draw's
  // offset r - lo, so the offsets that pass are those below a cut found once. Throws
  // std::invalid_argument unless percent > 0. Any thread.
  struct DrawCut {
    bool draws = false;  // false: DrawInRange draws nothing and its value is fixed
    bool within = false;  // the answer when nothing is drawn
    int64_t below = 0;    // the offsets that pass are 0 .. below - 1
  };
  static DrawCut CutOf(const XZRange& range, int32_t percent, float bar);
  // DrawInRange(range, percent) <= bar for the cut of range and bar, drawing from random exactly
  // as DrawInRange draws from QubWorld::Random. The thread that owns random.
  static bool DrawWithin(Engine::Random& random, const XZRange& range, const DrawCut& cut) {
    if (!cut.draws) return cut.within;
    return static_cast<int64_t>(random.Next(range.lo, range.hi)) - range.lo < cut.below;
  }

  // 2D simplex in 0..1 at (position + offset) * scale * 0.05 / 16 (16 = chunk width). Any thread.
  static float GetBiomeWeight(Engine::Int2 position, Engine::Int2 offset, float scale);
  // 2D simplex in 0..1 at (position + offset) * scale * 0.08. Any thread.
  static float GetDetailWeight(Engine::Int2 position, Engine::Int2 offset, float scale);
  // The simplex weight in 0..1 at (x, y) * frequency, the formula both weights share. Any thread.
  static float SimplexWeight(int32_t x, int32_t y, float frequency);
  // out[k] = SimplexWeight(x + k, y, frequency) for every k of out, bit for bit, many at once.
  // Any thread; allocates nothing.
  static void SimplexWeightsAlongX(int32_t x, int32_t y, float frequency, std::span<float> out);
  // out[k] = SimplexWeight(x, y + k, frequency), as SimplexWeightsAlongX.
  static void SimplexWeightsAlongY(int32_t x, int32_t y, float frequency, std::span<float> out);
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
