#include "engine/math/SimplexNoise2D.h"

#include <cassert>
#include <cstddef>

#include "engine/math/detail/PerlinPermutation.h"
#include "engine/math/detail/NoiseRows.h"

namespace Engine {
namespace {

constexpr float F2 = 0.366025403f;  // 0.5 * (sqrt(3) - 1): skews (x, y) onto the square grid
constexpr float G2 = 0.211324865f;  // (3 - sqrt(3)) / 6: unskews back

// The reference floor: an exact integer at or below zero lands one cell low, on that cell's far
// edge, where the noise is continuous, so the value is unchanged.
int FastFloor(float v) {
  return v > 0 ? static_cast<int>(v) : static_cast<int>(v) - 1;
}

// The eight gradients (+-1, +-2), (+-2, +-1) by hash & 7, as the reference's bit tests pick
// them; a table because a branch on a random hash would mostly be mispredicted.
constexpr float kGradientX[8] = {1, -1, 1, -1, 2, 2, -2, -2};
constexpr float kGradientY[8] = {2, 2, -2, -2, 1, -1, 1, -1};

// One corner's share: (0.5 - r^2)^4 times its gradient ramp, zero beyond the kernel radius.
float Corner(int hash, float x, float y) {
  float t = 0.5f - x * x - y * y;
  t = t < 0.0f ? 0.0f : t;
  t *= t;
  return t * t * (kGradientX[hash & 7] * x + kGradientY[hash & 7] * y);
}

// The rows, eight lanes at once. Every lane runs Sample's float operations in Sample's order
// (lane-wise vector arithmetic rounds exactly as scalar arithmetic, and no fused multiply-add is
// enabled), so a lane equals Sample bit for bit.
// The helpers below return vectors; they are always inlined, so no call ABI is involved.
#pragma GCC diagnostic ignored "-Wpsabi"
using detail::Broadcast;
using detail::Float8;
using detail::Int8;
using detail::ToFloat;

// FastFloor per lane: truncation, minus one unless v > 0 (a true compare is -1).
[[gnu::always_inline]] inline Int8 FastFloor(const Float8& v) {
  return __builtin_convertvector(v, Int8) - 1 - (v > 0.0f);
}

[[gnu::always_inline]] inline Float8 Corner(const Int8& hash, const Float8& x, const Float8& y) {
  // The gradient tables as vectors: one in-register permute per lane set instead of loads.
  const Float8 gradientX = {1, -1, 1, -1, 2, 2, -2, -2};
  const Float8 gradientY = {2, 2, -2, -2, 1, -1, 1, -1};
  const Int8 g = hash & 7;
  Float8 t = 0.5f - x * x - y * y;
  t = t < 0.0f ? Float8{} : t;
  t *= t;
  return t * t * (__builtin_shuffle(gradientX, g) * x + __builtin_shuffle(gradientY, g) * y);
}

[[gnu::always_inline]] inline Float8 SampleLanes(const Float8& x, const Float8& y) {
  const Float8 s = (x + y) * F2;
  const Int8 i = FastFloor(x + s);
  const Int8 j = FastFloor(y + s);
  const Float8 t = ToFloat(i + j) * G2;
  const Float8 x0 = x - (ToFloat(i) - t);
  const Float8 y0 = y - (ToFloat(j) - t);

  const Int8 i1 = -(x0 > y0);
  const Int8 j1 = 1 - i1;

  const Float8 x1 = x0 - ToFloat(i1) + G2;
  const Float8 y1 = y0 - ToFloat(j1) + G2;
  const Float8 x2 = x0 - 1.0f + 2.0f * G2;
  const Float8 y2 = y0 - 1.0f + 2.0f * G2;

  // The hashes of the cell's four corners.
  const Int8 packed = detail::CellCornersLanes((j & 255) << 8 | (i & 255));
  const Int8 hash0 = packed;
  const Int8 hash1 = i1 != 0 ? packed >> 3 : packed >> 6;
  const Int8 hash2 = packed >> 9;

  const Float8 n0 = Corner(hash0, x0, y0);
  const Float8 n1 = Corner(hash1, x1, y1);
  const Float8 n2 = Corner(hash2, x2, y2);
  return 40.0f * (n0 + n1 + n2);
}

}  // namespace

float SimplexNoise2D::Sample(float x, float y) {
  const auto& perm = detail::kPerlinPermutation;

  const float s = (x + y) * F2;
  const int i = FastFloor(x + s);
  const int j = FastFloor(y + s);
  const float t = static_cast<float>(i + j) * G2;
  const float x0 = x - (static_cast<float>(i) - t);
  const float y0 = y - (static_cast<float>(j) - t);

  // Which of the cell's two triangles: lower (x first) or upper (y first).
  const int i1 = x0 > y0 ? 1 : 0;
  const int j1 = 1 - i1;

  const float x1 = x0 - static_cast<float>(i1) + G2;
  const float y1 = y0 - static_cast<float>(j1) + G2;
  const float x2 = x0 - 1.0f + 2.0f * G2;
  const float y2 = y0 - 1.0f + 2.0f * G2;

  const int ii = i & 255;
  const int jj = j & 255;
  const float n0 = Corner(perm[ii + perm[jj]], x0, y0);
  const float n1 = Corner(perm[ii + i1 + perm[jj + j1]], x1, y1);
  const float n2 = Corner(perm[ii + 1 + perm[jj + 1]], x2, y2);
  return 40.0f * (n0 + n1 + n2);
}

void SimplexNoise2D::SampleRow(std::span<const float> xs, float y, std::span<float> out) {
  assert(out.size() >= xs.size() && "SimplexNoise2D::SampleRow: out is shorter than the row");
  detail::NoiseRow<SampleLanes, true>(xs.data(), y, out.data(), xs.size());
}

void SimplexNoise2D::SampleRow(float x, std::span<const float> ys, std::span<float> out) {
  assert(out.size() >= ys.size() && "SimplexNoise2D::SampleRow: out is shorter than the row");
  detail::NoiseRow<SampleLanes, false>(ys.data(), x, out.data(), ys.size());
}

}  // namespace Engine
