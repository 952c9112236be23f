#include "engine/math/PerlinNoise2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "tests/engine/math/NoiseRowTestSupport.h"

namespace Engine {
namespace {

// Gradients by hash & 7: 0 (1,1), 1 (-1,1), 2 (1,-1), 3 (-1,-1), 4 (1,0), 5 (-1,0), 6 (0,1),
// 7 (0,-1). Corner hashes are p[p[X] + Y]. Fade(t) = 6t^5 - 15t^4 + 10t^3. The last four
// cases come from reference_values.py beside this file.
TEST(PerlinNoise2D, MatchesHandComputedValues) {
  struct Case {
    float x, y, expected;
  };
  const Case cases[] = {
      // Cell (0,0): hashes 00 = p[p[0]] = p[151] = 17 (1), 10 = p[p[1]] = p[160] = 119 (7),
      // 01 = p[152] = 182 (6), 11 = p[161] = 248 (0).
      // (0.5, 0.5): fade 0.5 both ways, so the mean of the four dots:
      //   (-1,1).(0.5,0.5) = 0, (0,-1).(-0.5,0.5) = -0.5, (0,1).(0.5,-0.5) = -0.5,
      //   (1,1).(-0.5,-0.5) = -1; mean -0.5 -> 0.25.
      {0.5f, 0.5f, 0.25f},
      // (0.25, 0): v = 0 leaves the bottom edge; u = fade(0.25) = 0.103515625;
      //   (-1,1).(0.25,0) = -0.25, (0,-1).(-0.75,0) = 0; -0.25 (1 - u) = -0.224121 -> 0.387939.
      {0.25f, 0.0f, 0.387939453125f},
      // (1.75, 0.5) in cell (1,0): hashes 119 (7), p[p[2]] = 147 (3), 248 (0), 118 (6);
      //   dots -0.5, -0.25, 0.25, -0.5; u = fade(0.75) = 0.896484, v = 0.5
      //   bottom -0.5 + 0.896484 * 0.25 = -0.275879, top 0.25 - 0.896484 * 0.75 = -0.422363,
      //   mean -0.349121 -> 0.325439.
      {1.75f, 0.5f, 0.325439453125f},
      // Wraps and floors negatives: (300.5, -1.25) lies in cell (300 & 255, -2 & 255) = (44, 254).
      {300.5f, -1.25f, 0.5560302734375f},
      {-2.3f, 4.6f, 0.224505131f},
      {123.4f, -56.7f, 0.411068029f},
      {0.1f, 0.9f, 0.449970691f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PerlinNoise2D::Sample(c.x, c.y), c.expected, 2e-6f) << c.x << ", " << c.y;
  }
}

TEST(PerlinNoise2D, IsOneHalfOnIntegerPoints) {
  for (int x = -300; x <= 300; x += 7) {
    for (int y = -300; y <= 300; y += 11) {
      EXPECT_EQ(PerlinNoise2D::Sample(static_cast<float>(x), static_cast<float>(y)), 0.5f)
          << x << ", " << y;
    }
  }
}

TEST(PerlinNoise2D, StaysInZeroToOneAndUsesIt) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 400; ++i) {
    for (int j = 0; j < 400; ++j) {
      const float v = PerlinNoise2D::Sample(i * 0.173f - 30.0f, j * 0.137f - 25.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.15f);
  EXPECT_GT(hi, 0.85f);
}

TEST(PerlinNoise2D, IsContinuousAndPeriodic) {
  const float step = 1e-3f;
  float worst = 0;
  for (int k = 0; k < 20000; ++k) {
    const float x = -10.0f + k * step;
    worst = std::max(worst, std::fabs(PerlinNoise2D::Sample(x, 0.61f * x + 0.2f) -
                                      PerlinNoise2D::Sample(x + step, 0.61f * (x + step) + 0.2f)));
  }
  // Slopes stay below about 2.5 per unit in 0..1 terms.
  EXPECT_LT(worst, 0.004f);

  for (float x : {0.3f, -4.6f, 11.2f}) {
    EXPECT_NEAR(PerlinNoise2D::Sample(x, 1.7f), PerlinNoise2D::Sample(x + 256.0f, 1.7f - 256.0f),
                1e-4f)
        << x;
  }
}

// Every lane of a row must be the very float Sample gives.
TEST(PerlinNoise2D, SampleRowEqualsSampleBitForBit) { Testing::ExpectRandomRowsEqualSamples<PerlinNoise2D>(); }

// Points where the floors and the corner choice sit on their edges: integers, exact zeros of
// either sign and cell centres, where a lane that rounds or compares
// differently from Sample would show.
TEST(PerlinNoise2D, SampleRowEqualsSampleOnEdges) {
  std::vector<float> row;
  for (int n = -300; n <= 300; ++n) {
    const float v = static_cast<float>(n);
    for (const float edge : {v, v + 0.5f, v * 0.1f, std::nextafter(v, -1e9f), std::nextafter(v, 1e9f),
                             v * 0.5f, v * 0.25f})
      row.push_back(edge);
  }
  row.push_back(0.0f);
  row.push_back(-0.0f);
  for (const float fixed : {0.0f, -0.0f, 1.0f, -1.0f, -0.5f, 0.5f, -255.0f, 256.0f, -1e-7f})
    Testing::ExpectRowEqualsSamples<PerlinNoise2D>(row, fixed);
}

}  // namespace
}  // namespace Engine
