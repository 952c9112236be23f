#include "engine/math/SimplexNoise2D.h"

#include "engine/math/detail/PerlinPermutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "tests/engine/math/NoiseRowTestSupport.h"

namespace Engine {
namespace {

constexpr float F2 = 0.36602540378f;  // 0.5 (sqrt 3 - 1)
constexpr float G2 = 0.21132486540f;  // (3 - sqrt 3) / 6

TEST(PerlinPermutation, IsTheReferenceTableRepeated) {
  const auto& p = detail::kPerlinPermutation;
  std::array<int, 256> seen{};
  for (int i = 0; i < 256; ++i) {
    ++seen[p[i]];
    EXPECT_EQ(p[i], p[i + 256]) << i;
  }
  // A typo in the table shows up as a value seen twice and another never.
  for (int v = 0; v < 256; ++v) EXPECT_EQ(seen[v], 1) << v;
  EXPECT_EQ(p[0], 151);
  EXPECT_EQ(p[17], 36);
  EXPECT_EQ(p[151], 17);
  EXPECT_EQ(p[255], 180);
}

// Expected values worked out from the formulas in double precision, independently of the code
// (reference_values.py beside this file); the tolerance covers float rounding, which grows with
// the coordinates.
TEST(SimplexNoise2D, MatchesHandComputedValues) {
  // (0.3, 0.1): s = 0.4 F2 = 0.1464, so the cell is (0, 0), t = 0, x0 = (0.3, 0.1); x0 > y0
  // picks the lower triangle (i1, j1) = (1, 0).
  //   corner (0,0): hash p[0 + p[0]] = p[151] = 17, gradient 17 & 7 = 1 -> -x + 2y = -0.1,
  //     t = 0.5 - 0.09 - 0.01 = 0.4, t^4 = 0.0256, share -0.00256
  //   corner (1,0): offset (0.3 - 1 + G2, 0.1 + G2) = (-0.488675, 0.311325), hash p[1 + p[0]]
  //     = p[152] = 182, 182 & 7 = 6 -> y - 2x = 1.288675, t = 0.164273, share 0.000938454
  //   corner (1,1): offset (-0.277350, -0.477350), hash p[1 + p[1]] = p[161] = 248, 248 & 7 = 0
  //     -> x + 2y = -1.232051, t = 0.195214, share -0.001789239
  //   40 * (-0.00256 + 0.000938454 - 0.001789239) = -0.136431425
  struct Case {
    float x, y, expected;
  };
  const Case cases[] = {
      {0.3f, 0.1f, -0.136431425f},
      {0.5f, 0.5f, -0.526554023f},
      // Negative cell: s = -0.366, floor of -0.866 is -1; the far corner (0, 0) sits exactly on
      // the kernel's edge (t = 0) and adds nothing.
      {-0.5f, -0.5f, 0.175518008f},
      {-3.7f, 12.25f, 0.813670059f},
      {1.5f, -2.25f, 0.423865858f},
      {7.0f, -3.0f, 0.406658942f},
      {100.125f, -40.75f, -0.171463814f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SimplexNoise2D::Sample(c.x, c.y), c.expected, 1e-5f) << c.x << ", " << c.y;
  }
}

TEST(SimplexNoise2D, IsZeroOnTheSimplexLattice) {
  // Lattice vertex (i, j) unskews to (i - (i + j) G2, j - (i + j) G2): its own corner has a zero
  // offset and every other corner lies at or beyond the kernel radius.
  for (int i = -6; i <= 6; ++i) {
    for (int j = -6; j <= 6; ++j) {
      const float shift = static_cast<float>(i + j) * G2;
      const float x = static_cast<float>(i) - shift;
      const float y = static_cast<float>(j) - shift;
      EXPECT_NEAR(SimplexNoise2D::Sample(x, y), 0.0f, 2e-5f) << i << ", " << j;
    }
  }
  EXPECT_EQ(SimplexNoise2D::Sample(0.0f, 0.0f), 0.0f);
}

TEST(SimplexNoise2D, StaysInRangeAndUsesIt) {
  float lo = 0, hi = 0;
  for (int i = 0; i < 400; ++i) {
    for (int j = 0; j < 400; ++j) {
      const float v = SimplexNoise2D::Sample(i * 0.173f - 30.0f, j * 0.137f - 25.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  // A wrong scale (70 for this gradient set) would leave [-1, 1]; a lost corner would shrink it.
  EXPECT_GE(lo, -1.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, -0.75f);
  EXPECT_GT(hi, 0.75f);
}

TEST(SimplexNoise2D, IsContinuousAcrossCellEdgesAndTheFloorRule) {
  // Walk lines through negative and positive cells, including points where the skewed
  // coordinate is an exact negative integer (the floor rule puts them one cell low).
  const float step = 1e-3f;
  float worst = 0;
  for (int k = 0; k < 20000; ++k) {
    const float x = -10.0f + k * step;
    worst = std::max(worst, std::fabs(SimplexNoise2D::Sample(x, 0.37f * x) -
                                      SimplexNoise2D::Sample(x + step, 0.37f * (x + step))));
  }
  // The gradient of the noise is bounded by about 10, so a step of 1e-3 moves it by < 0.015.
  EXPECT_LT(worst, 0.015f);

  for (int n = 1; n <= 8; ++n) {
    // With y = 0 the skewed x is x (1 + F2); it equals -n at x = -n / (1 + F2).
    const float x = -static_cast<float>(n) / (1.0f + F2);
    const float at = SimplexNoise2D::Sample(x, 0.0f);
    EXPECT_NEAR(at, SimplexNoise2D::Sample(x + 1e-4f, 0.0f), 2e-3f) << n;
    EXPECT_NEAR(at, SimplexNoise2D::Sample(x - 1e-4f, 0.0f), 2e-3f) << n;
  }
}

TEST(SimplexNoise2D, RepeatsWithThePermutationPeriod) {
  // Moving x and y both by 256 (1 - 2 G2) = 256 / sqrt 3 moves the skewed coordinates by
  // exactly 256 cells, one period of the permutation.
  const float shift = 256.0f * (1.0f - 2.0f * G2);
  for (float x : {0.3f, -4.6f, 11.2f}) {
    EXPECT_NEAR(SimplexNoise2D::Sample(x, 1.7f), SimplexNoise2D::Sample(x + shift, 1.7f + shift),
                2e-3f)
        << x;
  }
}

// Every lane of a row must be the very float Sample gives.
TEST(SimplexNoise2D, SampleRowEqualsSampleBitForBit) { Testing::ExpectRandomRowsEqualSamples<SimplexNoise2D>(); }

// Points where the floors and the corner choice sit on their edges: integers, exact zeros of
// either sign and the cell borders of the skewed grid, where a lane that rounds or compares
// differently from Sample would show.
TEST(SimplexNoise2D, SampleRowEqualsSampleOnEdges) {
  std::vector<float> row;
  for (int n = -300; n <= 300; ++n) {
    const float v = static_cast<float>(n);
    for (const float edge : {v, v / (1.0f + F2), v * (1.0f - G2), std::nextafter(v, -1e9f), std::nextafter(v, 1e9f),
                             v * 0.5f, v * 0.25f})
      row.push_back(edge);
  }
  row.push_back(0.0f);
  row.push_back(-0.0f);
  for (const float fixed : {0.0f, -0.0f, 1.0f, -1.0f, -0.5f, 0.5f, -255.0f, 256.0f, -1e-7f})
    Testing::ExpectRowEqualsSamples<SimplexNoise2D>(row, fixed);
}

}  // namespace
}  // namespace Engine
