#pragma once
// The float steps of 3D simplex noise shared by its scalar form (through tables built at compile
// time) and its column form (partly the same steps in eight lanes). Both must round alike bit
// for bit, so a lane function repeats its scalar formula's operations in the same order. Pure
// functions: any thread.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine::detail {

constexpr float SimplexFloor(float v) {
  const int truncated = static_cast<int>(v);
  return static_cast<float>(truncated - (v < static_cast<float>(truncated) ? 1 : 0));
}

constexpr float SimplexMod289(float x) {
  return x - SimplexFloor(x * (1.0f / 289.0f)) * 289.0f;
}

// (34x^2 + x) mod 289: a permutation of 0..288 that floats compute exactly for x below 578.
constexpr float SimplexPermute(float x) {
  return SimplexMod289((x * 34.0f + 1.0f) * x);
}

// Every input the hash chain feeds the permutation: a hash (0..288) plus a cell coordinate
// (0..288) plus a corner offset (0 or 1).
inline constexpr std::size_t kSimplexPermuteInputs = 288 + 288 + 1 + 1;

inline constexpr std::array<std::uint16_t, kSimplexPermuteInputs> kSimplexPermute = [] {
  std::array<std::uint16_t, kSimplexPermuteInputs> table{};
  for (std::size_t n = 0; n < table.size(); ++n) {
    table[n] = static_cast<std::uint16_t>(SimplexPermute(static_cast<float>(n)));
  }
  return table;
}();
static_assert(*std::max_element(kSimplexPermute.begin(), kSimplexPermute.end()) <= 288);

struct SimplexGradient {
  float x, y, z;
};

inline constexpr float kGradientStep = 0.142857142857f;  // 1/7
inline constexpr float kGradientScale = kGradientStep * 2.0f;
inline constexpr float kGradientBias = kGradientStep * 0.5f - 1.0f;
inline constexpr float kNormBase = 1.79284291400159f;
inline constexpr float kNormSlope = 0.85373472095314f;

// The gradient of hash p: one of 7x7 points over a square, mapped onto an octahedron, then
// scaled by a first-order Taylor estimate of 1 / length.
constexpr SimplexGradient MakeSimplexGradient(float p) {
  const float j = p - 49.0f * SimplexFloor(p * kGradientStep * kGradientStep);  // p mod 49
  const float xi = SimplexFloor(j * kGradientStep);
  const float yi = SimplexFloor(j - 7.0f * xi);  // j mod 7
  float gx = xi * kGradientScale + kGradientBias;
  float gy = yi * kGradientScale + kGradientBias;
  const float h = 1.0f - (gx < 0 ? -gx : gx) - (gy < 0 ? -gy : gy);
  // Points outside the octahedron's upper half fold over to the lower one.
  if (h <= 0.0f) {
    gx -= SimplexFloor(gx) * 2.0f + 1.0f;
    gy -= SimplexFloor(gy) * 2.0f + 1.0f;
  }
  const float norm = kNormBase - kNormSlope * (gx * gx + gy * gy + h * h);
  return {gx * norm, gy * norm, h * norm};
}

inline constexpr std::array<SimplexGradient, 289> kSimplexGradients = [] {
  std::array<SimplexGradient, 289> table{};
  for (std::size_t p = 0; p < table.size(); ++p) table[p] = MakeSimplexGradient(static_cast<float>(p));
  return table;
}();

// Lanes of floats and ints (GCC vector extensions): eight fill an AVX register, four an SSE2
// one. Lane-wise operations round exactly like their scalar forms. The lane functions take and
// give vectors by reference: by value, a 32-byte vector's ABI differs with and without AVX.
using Float4 = float __attribute__((vector_size(16)));
using Float8 = float __attribute__((vector_size(32)));
// The int lanes that match float lanes F, as comparisons give them.
template <typename F>
using IntLanes = decltype(F{} < F{});

// SimplexFloor of lanes that are never negative: truncation is then the floor.
template <typename F>
[[gnu::always_inline]] inline void FloorOfPositive(const F& v, F& floor) {
  floor = __builtin_convertvector(__builtin_convertvector(v, IntLanes<F>), F);
}

// SimplexPermute lane by lane, for lanes holding whole numbers 0..577.
template <typename F>
[[gnu::always_inline]] inline void PermuteLanes(const F& x, F& permuted) {
  const F t = (x * 34.0f + 1.0f) * x;
  F quotient;
  FloorOfPositive(F(t * (1.0f / 289.0f)), quotient);
  permuted = t - quotient * 289.0f;
}

// Cells this far out fall back to Sample: below it, the lanes' float steps for the cell and its
// hash are exact.
inline constexpr float kLaneCellLimit = 2097152.0f;  // 2^21
// Inputs below this in magnitude keep every cell below kLaneCellLimit, skew included.
inline constexpr float kLaneReach = 524288.0f;  // 2^19

// Adding and taking away 1.5 * 2^23 rounds a float below 2^22 in magnitude to the nearest
// whole number, without a trip through ints.
inline constexpr float kRoundingShift = 12582912.0f;

// SimplexFloor lane by lane for lanes below kLaneCellLimit in magnitude.
template <typename F>
[[gnu::always_inline]] inline void CellFloorLanes(const F& v, F& floor) {
  const F nearest = (v + kRoundingShift) - kRoundingShift;
  const auto one = reinterpret_cast<detail::IntLanes<F>>(F{} + 1.0f);
  floor = nearest - reinterpret_cast<F>((nearest > v) & one);
}

// A cell coordinate mod 289 into 0..288 lane by lane, for whole numbers below kLaneCellLimit in
// magnitude: there the rounded quotient is the nearest whole one, so the remainder lies within
// +-144.
template <typename F>
[[gnu::always_inline]] inline void CellHashLanes(const F& i, F& hash) {
  const F quotient = (i * (1.0f / 289.0f) + kRoundingShift) - kRoundingShift;
  const F r = i - quotient * 289.0f;
  hash = r < 0.0f ? r + 289.0f : r;
}

// SimplexNoise3D::SampleColumn four lanes at a time on SSE2 (any x86-64), or eight at a time on
// AVX2 (only where HasAvx2()); the same bits either way. Any thread; allocates nothing.
void SampleColumnSse2(float x, float z, std::span<const float> ys, std::span<float> out);
void SampleColumnAvx2(float x, float z, std::span<const float> ys, std::span<float> out);
// Whether this CPU runs AVX2 instructions. Any thread.
bool HasAvx2();

}  // namespace Engine::detail
