#include "engine/math/SimplexNoise3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/math/detail/SimplexNoise3DLanes.h"

// The shader's steps in float. The scalar form reads the permutation and each hash's gradient
// from tables built at compile time by the shader's own formulas. The column form runs a group
// of samples in vector lanes: the first links of the hash chain by those formulas (cheaper than
// fetching them lane by lane), the last link and the gradient as one 16-byte record per lane.

namespace Engine {
namespace {

using detail::Float4;
using detail::Float8;
using detail::kLaneReach;
using detail::kSimplexGradients;
using detail::kSimplexPermute;

constexpr float Cx = 1.0f / 6.0f;  // unskew
constexpr float Cy = 1.0f / 3.0f;  // skew

// Integer mod 289 into 0..288; equal to the shader's float Mod289 for any cell coordinate below
// 4.7 million in magnitude.
int CellHash(int i) {
  const int r = i % 289;
  return r < 0 ? r + 289 : r;
}

// The share of one corner: offset (x, y, z) from the sample, permutation hash p. Inlined: a
// call per corner cost more than the corner's arithmetic.
// The share is worked out either way and then selected: whether a corner reaches the sample
// is a coin toss, and a branch on it was mostly mispredicted.
[[gnu::always_inline]] inline float Corner(int p, float x, float y, float z) {
  const float m = 0.6f - (x * x + y * y + z * z);
  const detail::SimplexGradient& g = kSimplexGradients[p];
  const float m2 = m * m;
  const float share = m2 * m2 * (g.x * x + g.y * y + g.z * z);
  return m > 0.0f ? share : 0.0f;
}

// permute(a + y) + x: the input of a corner's last link.
template <typename F>
[[gnu::always_inline]] inline void HashLanes(const F& a, const F& y, const F& x, F& link) {
  F b;
  detail::PermuteLanes(F(a + y), b);
  link = b + x;
}

// A hash's gradient as one 16-byte load: x, y, z and a spare 0.
struct alignas(16) GradientRecord {
  float x, y, z, spare;
};

// The gradient of permute(n) for every input n of the chain's last link, so that link is a
// load.
constexpr std::array<GradientRecord, detail::kSimplexPermuteInputs> kGradientRecords = [] {
  std::array<GradientRecord, detail::kSimplexPermuteInputs> table{};
  for (std::size_t n = 0; n < table.size(); ++n) {
    const detail::SimplexGradient& g = kSimplexGradients[kSimplexPermute[n]];
    table[n] = {g.x, g.y, g.z, 0.0f};
  }
  return table;
}();

// The gradients at the lanes' last-link inputs (whole numbers 0..577) as three vectors: one
// record load per lane, then a transpose.
template <typename F>
[[gnu::always_inline]] inline void GradientsAt(const F& link, F& gx, F& gy, F& gz) {
  constexpr int kLanes = sizeof(F) / sizeof(float);
  const auto index = __builtin_convertvector(link, detail::IntLanes<F>) * static_cast<int>(sizeof(GradientRecord));
  unsigned offsets[kLanes];
  std::memcpy(offsets, &index, sizeof offsets);
  const char* const base = reinterpret_cast<const char*>(kGradientRecords.data());
  Float4 r[kLanes];
  for (int lane = 0; lane < kLanes; ++lane) std::memcpy(&r[lane], base + offsets[lane], sizeof(Float4));
  if constexpr (kLanes == 4) {
    const Float4 lo01 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5);  // x0 x1 y0 y1
    const Float4 lo23 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5);  // x2 x3 y2 y3
    const Float4 hi01 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7);  // z0 z1 . .
    const Float4 hi23 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);  // z2 z3 . .
    gx = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
    gy = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
    gz = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
  } else {
    static_assert(kLanes == 8);
    // Pair lane k with lane k + 4 so that each step below works on both halves at once.
    Float8 p[4];
    for (int k = 0; k < 4; ++k) p[k] = __builtin_shufflevector(r[k], r[k + 4], 0, 1, 2, 3, 4, 5, 6, 7);
    const Float8 lo01 = __builtin_shufflevector(p[0], p[1], 0, 8, 1, 9, 4, 12, 5, 13);    // x0 x1 y0 y1
    const Float8 lo23 = __builtin_shufflevector(p[2], p[3], 0, 8, 1, 9, 4, 12, 5, 13);    // x2 x3 y2 y3
    const Float8 hi01 = __builtin_shufflevector(p[0], p[1], 2, 10, 3, 11, 6, 14, 7, 15);  // z0 z1 . .
    const Float8 hi23 = __builtin_shufflevector(p[2], p[3], 2, 10, 3, 11, 6, 14, 7, 15);  // z2 z3 . .
    gx = __builtin_shufflevector(lo01, lo23, 0, 1, 8, 9, 4, 5, 12, 13);
    gy = __builtin_shufflevector(lo01, lo23, 2, 3, 10, 11, 6, 7, 14, 15);
    gz = __builtin_shufflevector(hi01, hi23, 0, 1, 8, 9, 4, 5, 12, 13);
  }
}

// Corner's share lane by lane, from the input of the corner's last link.
template <typename F>
[[gnu::always_inline]] inline void CornerLanes(const F& link, const F& x, const F& y, const F& z, F& share) {
  F gx, gy, gz;
  GradientsAt(link, gx, gy, gz);
  const F m = 0.6f - (x * x + y * y + z * z);
  const F m2 = m * m;
  const F reaching = m2 * m2 * (gx * x + gy * y + gz * z);
  share = m > 0.0f ? reaching : F{};
}

// The steps of Sample for a group of ys at once, lane by lane and in the same order, for x, y
// and z within kLaneReach.
template <typename F>
[[gnu::always_inline]] inline void SampleLanes(float x, float z, const F& y, F& value) {
  using I = detail::IntLanes<F>;
  const F skew = x * Cy + y * Cy + z * Cy;
  const F sx = x + skew, sy = y + skew, sz = z + skew;

  F ix, iy, iz;
  detail::CellFloorLanes(sx, ix);
  detail::CellFloorLanes(sy, iy);
  detail::CellFloorLanes(sz, iz);
  const F unskew = ix * Cx + iy * Cx + iz * Cx;
  const F x0 = x - ix + unskew;
  const F y0 = y - iy + unskew;
  const F z0 = z - iz + unskew;
  // Sample's 0/1 corner choices as masks, -1 where Sample has 1; then as floats.
  const I gX = x0 >= y0, gY = y0 >= z0, gZ = z0 > x0;
  const I i1x = gX & ~gZ, i1y = gY & ~gX, i1z = gZ & ~gY;
  const I i2x = gX | ~gZ, i2y = gY | ~gX, i2z = gZ | ~gY;
  const I one = reinterpret_cast<I>(F{} + 1.0f);
  const F f1x = reinterpret_cast<F>(i1x & one), f1y = reinterpret_cast<F>(i1y & one),
          f1z = reinterpret_cast<F>(i1z & one);
  const F f2x = reinterpret_cast<F>(i2x & one), f2y = reinterpret_cast<F>(i2y & one),
          f2z = reinterpret_cast<F>(i2z & one);

  // Each corner's hash is permute(permute(permute(hz + oz) + hy + oy) + hx + ox); the sums are
  // whole numbers below 578, exact in any order.
  F hx, hy, hz, a0, a1;
  detail::CellHashLanes(ix, hx);
  detail::CellHashLanes(iy, hy);
  detail::CellHashLanes(iz, hz);
  detail::PermuteLanes(hz, a0);
  detail::PermuteLanes(F(hz + 1.0f), a1);
  F h0, h1, h2, h3;
  HashLanes(a0, hy, hx, h0);
  HashLanes(F(i1z ? a1 : a0), F(hy + f1y), F(hx + f1x), h1);
  HashLanes(F(i2z ? a1 : a0), F(hy + f2y), F(hx + f2x), h2);
  HashLanes(a1, F(hy + 1.0f), F(hx + 1.0f), h3);

  F n0, n1, n2, n3;
  CornerLanes(h0, x0, y0, z0, n0);
  CornerLanes(h1, F(x0 - f1x + Cx), F(y0 - f1y + Cx), F(z0 - f1z + Cx), n1);
  CornerLanes(h2, F(x0 - f2x + Cy), F(y0 - f2y + Cy), F(z0 - f2z + Cy), n2);
  CornerLanes(h3, F(x0 - 0.5f), F(y0 - 0.5f), F(z0 - 0.5f), n3);
  value = 42.0f * ((n0 + n1) + (n2 + n3));
}

// Samples n..n + lanes - 1 of a column (lanes at most F's lane count).
template <typename F>
[[gnu::always_inline]] inline void SampleGroup(float x, float z, std::span<const float> ys, std::span<float> out,
                                               std::size_t n, std::size_t lanes) {
  constexpr std::size_t kLanes = sizeof(F) / sizeof(float);
  // A partial group repeats its last value in the spare lanes, which are not written.
  F y;
  if (lanes == kLanes) {
    std::memcpy(&y, &ys[n], sizeof y);
  } else {
    for (std::size_t lane = 0; lane < kLanes; ++lane) y[lane] = ys[n + std::min(lane, lanes - 1)];
  }
  F value;
  SampleLanes(x, z, y, value);
  if (lanes == kLanes) {
    std::memcpy(&out[n], &value, sizeof value);
  } else {
    for (std::size_t lane = 0; lane < lanes; ++lane) out[n + lane] = value[lane];
  }
}

// The whole column, a group of lanes at a time; compiled once per instruction set. With eight
// lanes, a last group of four or fewer takes four: the ore rules' columns are short, so their
// last groups are a good part of the work.
template <typename F>
[[gnu::always_inline]] inline void SampleColumnLanes(float x, float z, std::span<const float> ys, std::span<float> out) {
  constexpr std::size_t kLanes = sizeof(F) / sizeof(float);
  const std::size_t count = std::min(ys.size(), out.size());
  // Far out (or not a number: that fails the comparison too), the lanes' steps would not be
  // exact; Sample's are.
  const auto inReach = [](float v) { return std::fabs(v) < kLaneReach; };
  if (!(inReach(x) && inReach(z) && std::all_of(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(count), inReach))) {
    for (std::size_t n = 0; n < count; ++n) out[n] = SimplexNoise3D::Sample(x, ys[n], z);
    return;
  }
  for (std::size_t n = 0; n < count; n += kLanes) {
    const std::size_t lanes = std::min(kLanes, count - n);
    if (kLanes == 8 && lanes <= 4) {
      SampleGroup<Float4>(x, z, ys, out, n, lanes);
    } else {
      SampleGroup<F>(x, z, ys, out, n, lanes);
    }
  }
}

}  // namespace

namespace detail {

void SampleColumnSse2(float x, float z, std::span<const float> ys, std::span<float> out) {
  SampleColumnLanes<Float4>(x, z, ys, out);
}

// AVX2 only: FMA stays off, since fusing a multiply and an add rounds differently and worlds
// must come out the same on every machine.
[[gnu::target("avx2")]] void SampleColumnAvx2(float x, float z, std::span<const float> ys, std::span<float> out) {
  SampleColumnLanes<Float8>(x, z, ys, out);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace detail

void SimplexNoise3D::SampleColumn(float x, float z, std::span<const float> ys, std::span<float> out) {
  static const auto path = detail::HasAvx2() ? detail::SampleColumnAvx2 : detail::SampleColumnSse2;
  path(x, z, ys, out);
}

float SimplexNoise3D::Sample(float x, float y, float z) {
  // First corner: the skewed cell and the sample's offset from it.
  const float skew = x * Cy + y * Cy + z * Cy;
  const float ix = detail::SimplexFloor(x + skew);
  const float iy = detail::SimplexFloor(y + skew);
  const float iz = detail::SimplexFloor(z + skew);
  const float unskew = ix * Cx + iy * Cx + iz * Cx;
  const float x0 = x - ix + unskew;
  const float y0 = y - iy + unskew;
  const float z0 = z - iz + unskew;

  // The other corners: the simplex follows the order of the offset's components. The shader's
  // step(x0.yzx, x0) is true three times when all three are equal (every lattice vertex and
  // cell diagonal), which picks a degenerate simplex and a wrong value there; comparing z with
  // x strictly breaks that tie and changes nothing elsewhere.
  const int gX = x0 >= y0, gY = y0 >= z0, gZ = z0 > x0;
  // i1 = min(g, (1 - g).zxy), i2 = max(g, (1 - g).zxy)
  const int lX = 1 - gZ, lY = 1 - gX, lZ = 1 - gY;
  const int i1x = gX & lX, i1y = gY & lY, i1z = gZ & lZ;
  const int i2x = gX | lX, i2y = gY | lY, i2z = gZ | lZ;

  const int hx = CellHash(static_cast<int>(ix));
  const int hy = CellHash(static_cast<int>(iy));
  const int hz = CellHash(static_cast<int>(iz));
  const auto hash = [&](int ox, int oy, int oz) {
    return kSimplexPermute[kSimplexPermute[kSimplexPermute[hz + oz] + hy + oy] + hx + ox];
  };

  const float n0 = Corner(hash(0, 0, 0), x0, y0, z0);
  const float n1 = Corner(hash(i1x, i1y, i1z), x0 - i1x + Cx, y0 - i1y + Cx, z0 - i1z + Cx);
  const float n2 = Corner(hash(i2x, i2y, i2z), x0 - i2x + Cy, y0 - i2y + Cy, z0 - i2z + Cy);
  const float n3 = Corner(hash(1, 1, 1), x0 - 0.5f, y0 - 0.5f, z0 - 0.5f);
  return 42.0f * ((n0 + n1) + (n2 + n3));
}

}  // namespace Engine
