#include "engine/math/SimplexNoise3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/math/detail/SimplexNoise3DLanes.h"

namespace Engine {
namespace {

// Expected values come from the shader formulas evaluated step by step in single precision,
// independently of the code (reference_values.py beside this file). The first one by hand:
// (0.1, 0.2, 0.3): dot(v, 1/3) = 0.2, cell i = floor(v + 0.2) = (0, 0, 0), x0 = v.
//   g = step(x0.yzx, x0) = (0, 0, 1), l.zxy = (0, 1, 1): i1 = (0, 0, 1), i2 = (0, 1, 1);
//   x1 = x0 - i1 + 1/6 = (0.2667, 0.3667, -0.5333), x2 = x0 - i2 + 1/3 = (0.4333, -0.4667,
//   -0.3667), x3 = x0 - 0.5 = (-0.4, -0.3, -0.2).
//   Corner 0: hash permute(permute(permute(0))) = 0, so j = 0, gx = gy = -13/14, h = -6/7 <= 0
//   folds (gx, gy) to (1/14, 1/14); norm = 1.792843 - 0.853735 * 0.744898 = 1.156896;
//   dot = (0.1/14 + 0.2/14 - 0.3 * 6/7) * 1.156896 = -0.272697; m = 0.6 - 0.14 = 0.46,
//   m^4 = 0.044775: share -0.012210.
//   Corner 1: hash permute(permute(permute(1))) = permute(permute(35)) = permute(69) = 103,
//   j = 103 mod 49 = 5: gradient (1/14, -1/2, -3/7), dot 0.091173, m^4 0.000146: share 0.000013.
//   Corners 2 and 3 likewise give -0.000008 and 0.000883; 42 * sum = -0.475502.
TEST(SimplexNoise3D, MatchesHandComputedValues) {
  struct Case {
    float x, y, z, expected;
  };
  const Case cases[] = {
      {0.1f, 0.2f, 0.3f, -0.475501895f},
      {1.5f, -2.25f, 3.75f, -0.247969478f},
      {-10.3f, 4.7f, 0.05f, 0.574672639f},
      {57.25f, -12.5f, 101.75f, 0.137893960f},
      // On a cell diagonal (all offsets equal): the shader's own corner choice gives -0.140298
      // here, a jump from the -0.130455 found 1e-4 away.
      {0.7f, 0.7f, 0.7f, -0.130504474f},
      {-0.4f, 2.9f, -7.1f, 0.573353589f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SimplexNoise3D::Sample(c.x, c.y, c.z), c.expected, 2e-6f)
        << c.x << ", " << c.y << ", " << c.z;
  }
}

TEST(SimplexNoise3D, IsZeroOnTheSimplexLattice) {
  // Vertex (i, j, k) unskews to (i, j, k) - (i + j + k) / 6. Its offsets tie on every axis,
  // the case where a degenerate corner choice would add a share of the vertex itself.
  for (int i = -4; i <= 4; ++i) {
    for (int j = -4; j <= 4; ++j) {
      for (int k = -4; k <= 4; ++k) {
        const float shift = static_cast<float>(i + j + k) / 6.0f;
        EXPECT_NEAR(SimplexNoise3D::Sample(i - shift, j - shift, k - shift), 0.0f, 2e-5f)
            << i << ", " << j << ", " << k;
      }
    }
  }
}

TEST(SimplexNoise3D, StaysInRangeAndUsesIt) {
  float lo = 0, hi = 0;
  for (int i = 0; i < 60; ++i) {
    for (int j = 0; j < 60; ++j) {
      for (int k = 0; k < 60; ++k) {
        const float v = SimplexNoise3D::Sample(i * 0.173f - 5.0f, j * 0.137f - 4.0f, k * 0.191f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
  }
  EXPECT_GE(lo, -1.05f);
  EXPECT_LE(hi, 1.05f);
  EXPECT_LT(lo, -0.7f);
  EXPECT_GT(hi, 0.7f);
}

TEST(SimplexNoise3D, IsContinuous) {
  const float step = 1e-3f;
  float worst = 0;
  for (int k = 0; k < 20000; ++k) {
    const float t = -10.0f + k * step;
    const float u = t + step;
    const float a = SimplexNoise3D::Sample(t, 0.61f * t + 0.2f, -0.37f * t);
    const float b = SimplexNoise3D::Sample(u, 0.61f * u + 0.2f, -0.37f * u);
    worst = std::max(worst, std::fabs(a - b));
  }
  EXPECT_LT(worst, 0.015f);

  // Across the cell diagonals, where all three offsets are equal.
  for (float t : {-3.3f, -0.7f, 0.0f, 0.45f, 0.7f, 2.6f}) {
    const float on = SimplexNoise3D::Sample(t, t, t);
    for (float d : {1e-4f, -1e-4f}) {
      EXPECT_NEAR(on, SimplexNoise3D::Sample(t + d, t, t), 2e-3f) << t << " " << d;
      EXPECT_NEAR(on, SimplexNoise3D::Sample(t, t, t + d), 2e-3f) << t << " " << d;
    }
  }
}

// The lane form of the permutation equals the scalar table bit for bit over every input the
// hash chain can give it.
TEST(SimplexNoise3D, LanePermuteEqualsTheTable) {
  for (std::size_t first = 0; first < detail::kSimplexPermuteInputs; first += 8) {
    detail::Float8 x;
    for (std::size_t lane = 0; lane < 8; ++lane)
      x[lane] = static_cast<float>(std::min(first + lane, detail::kSimplexPermuteInputs - 1));
    detail::Float8 permuted;
    detail::PermuteLanes(x, permuted);
    for (std::size_t lane = 0; lane < 8; ++lane) {
      const std::size_t n = static_cast<std::size_t>(x[lane]);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(permuted[lane]),
                std::bit_cast<std::uint32_t>(static_cast<float>(detail::kSimplexPermute[n])))
          << "permute(" << n << ")";
    }
  }
}

// The lanes' cell floor and cell hash agree with the scalar steps: the floor on values around
// every kind of boundary, the hash on every whole number the lanes accept.
TEST(SimplexNoise3D, LaneCellStepsEqualTheScalarOnes) {
  std::mt19937 random(17);
  std::uniform_real_distribution<float> anywhere(-detail::kLaneCellLimit, detail::kLaneCellLimit), near(-4.0f, 4.0f);
  std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 0.999999f, -0.999999f,
                               std::nextafter(detail::kLaneCellLimit, 0.0f), -std::nextafter(detail::kLaneCellLimit, 0.0f)};
  for (int n = 0; n < 100000; ++n) values.push_back(n % 2 ? anywhere(random) : near(random));
  for (int n = -2000; n <= 2000; ++n) {
    values.push_back(static_cast<float>(n) * 0.5f);
    values.push_back(std::nextafter(static_cast<float>(n), 1e9f));
    values.push_back(std::nextafter(static_cast<float>(n), -1e9f));
  }
  for (std::size_t first = 0; first < values.size(); first += 8) {
    detail::Float8 v, floor;
    for (std::size_t lane = 0; lane < 8; ++lane) v[lane] = values[std::min(first + lane, values.size() - 1)];
    detail::CellFloorLanes(v, floor);
    for (std::size_t lane = 0; lane < 8; ++lane) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(floor[lane]), std::bit_cast<std::uint32_t>(detail::SimplexFloor(v[lane])))
          << "floor(" << v[lane] << ")";
    }
  }
  const int limit = static_cast<int>(detail::kLaneCellLimit);
  for (int first = -limit + 1; first < limit; first += 8) {
    detail::Float8 cell, hash;
    for (int lane = 0; lane < 8; ++lane) cell[lane] = static_cast<float>(std::min(first + lane, limit - 1));
    detail::CellHashLanes(cell, hash);
    for (int lane = 0; lane < 8; ++lane) {
      const int i = static_cast<int>(cell[lane]);
      const int expected = (i % 289 + 289) % 289;
      ASSERT_EQ(hash[lane], static_cast<float>(expected)) << "cell " << i;
    }
  }
}

// The table really is a permutation: every hash reached once from 0..288, and the inputs past
// 288 repeat it.
TEST(SimplexNoise3D, PermuteTableIsAPermutationOf289) {
  std::vector<int> seen(289, 0);
  for (std::size_t n = 0; n < 289; ++n) ++seen[detail::kSimplexPermute[n]];
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 289);
  for (std::size_t n = 289; n < detail::kSimplexPermuteInputs; ++n)
    ASSERT_EQ(detail::kSimplexPermute[n], detail::kSimplexPermute[n - 289]) << n;
}

using ColumnPath = void (*)(float, float, std::span<const float>, std::span<float>);

struct NamedPath {
  const char* name;
  ColumnPath path;
};

// The column paths this CPU can run, and the one SampleColumn picks.
std::vector<NamedPath> ColumnPaths() {
  std::vector<NamedPath> paths = {{"SampleColumn", SimplexNoise3D::SampleColumn}, {"SSE2", detail::SampleColumnSse2}};
  if (detail::HasAvx2()) paths.push_back({"AVX2", detail::SampleColumnAvx2});
  return paths;
}

void ExpectColumnMatchesSample(const NamedPath& path, float x, float z, const std::vector<float>& ys) {
  // One spare slot past the span shows that nothing beyond it is written.
  std::vector<float> out(ys.size() + 1, 12345.0f);
  path.path(x, z, ys, std::span<float>(out.data(), ys.size()));
  for (std::size_t n = 0; n < ys.size(); ++n) {
    const float expected = SimplexNoise3D::Sample(x, ys[n], z);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(out[n]), std::bit_cast<std::uint32_t>(expected))
        << path.name << " at (" << x << ", " << ys[n] << ", " << z << "), sample " << n << " of " << ys.size();
  }
  ASSERT_EQ(out.back(), 12345.0f) << path.name << " wrote past a column of " << ys.size();
}

// The column form gives Sample's value bit for bit: lattice points and ties (integer and
// third-integer coordinates), negative coordinates, and lengths that leave a partial group.
TEST(SimplexNoise3D, ColumnMatchesSampleBitForBit) {
  for (const NamedPath& path : ColumnPaths()) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> near(-300.0f, 300.0f), far(-90000.0f, 90000.0f);
    for (int column = 0; column < 400; ++column) {
      const bool lattice = column % 4 == 0;
      const float x = lattice ? static_cast<float>(column / 4 - 50) : (column % 3 ? near(random) : far(random));
      const float z = lattice ? static_cast<float>(column % 7) / 3.0f : near(random);
      const int count = 1 + column % 131;
      const float scale = column % 2 ? 0.06f : 0.25f;
      std::vector<float> ys(static_cast<size_t>(count));
      for (int n = 0; n < count; ++n)
        ys[static_cast<size_t>(n)] = lattice ? static_cast<float>(n - 60) / 3.0f : (700.0f + static_cast<float>(n)) * scale;
      ExpectColumnMatchesSample(path, x, z, ys);
    }
  }
}

// Random columns as the ore rules make them and well beyond: steps so small that all lanes
// share a cell, the rules' own, and so big that no two lanes do; rising and falling; near the
// origin, far out and past the cells the lanes handle (which Sample then takes over, even for
// part of a group).
TEST(SimplexNoise3D, RandomColumnsMatchSampleBitForBit) {
  const float steps[] = {1e-4f, 0.003f, 0.06f, 0.16f, 0.25f, 0.6f, 1.7f, 13.0f, -0.2f, -5.0f};
  const float reaches[] = {20.0f, 3000.0f, 200000.0f, 3e6f, 3e7f};
  for (const NamedPath& path : ColumnPaths()) {
    std::mt19937 random(11);
    for (int column = 0; column < 3000; ++column) {
      const float reach = reaches[column % 5];
      std::uniform_real_distribution<float> coordinate(-reach, reach);
      const float step = steps[(column / 4) % 10];
      const float x = coordinate(random), z = coordinate(random);
      const float first = coordinate(random);
      const std::size_t count = 1 + static_cast<std::size_t>(random() % 140);
      std::vector<float> ys(count);
      for (std::size_t n = 0; n < count; ++n) ys[n] = first + static_cast<float>(n) * step;
      ExpectColumnMatchesSample(path, x, z, ys);
    }
    // Columns climbing through the edge of the lanes' reach, so that groups straddle it, and
    // columns whose x or z lies just inside or outside it.
    for (const float edge : {detail::kLaneReach, -detail::kLaneReach}) {
      std::vector<float> ys(100);
      for (std::size_t n = 0; n < ys.size(); ++n) ys[n] = edge - 50.0f + static_cast<float>(n) * 0.99f;
      ExpectColumnMatchesSample(path, edge * 0.999f, -edge * 0.999f, ys);
      ExpectColumnMatchesSample(path, edge * 1.001f, 0.5f, std::vector<float>(ys.begin(), ys.begin() + 20));
      ExpectColumnMatchesSample(path, -0.5f, edge, std::vector<float>(ys.begin(), ys.begin() + 20));
    }
  }
}

// An empty column writes nothing, and the shorter of the two spans sets the length.
TEST(SimplexNoise3D, ColumnTakesTheShorterSpan) {
  for (const NamedPath& path : ColumnPaths()) {
    const std::vector<float> ys = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    std::vector<float> out(ys.size(), 7.0f);
    path.path(1.5f, 2.5f, std::span<const float>(), out);
    EXPECT_EQ(out, std::vector<float>(ys.size(), 7.0f)) << path.name;
    path.path(1.5f, 2.5f, ys, std::span<float>(out.data(), 3));
    for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(out[n], SimplexNoise3D::Sample(1.5f, ys[n], 2.5f)) << path.name;
    for (std::size_t n = 3; n < out.size(); ++n) EXPECT_EQ(out[n], 7.0f) << path.name;
  }
}

}  // namespace
}  // namespace Engine
