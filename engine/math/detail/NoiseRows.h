#pragma once
// Rows of a 2D noise, eight lanes at a time, shared by the noises' SampleRow: the lane types,
// the corner-table read and a driver for a lane function
// Lanes(x, y) over eight floats, run along x (kAlongX) or y with the fixed coordinate in every
// lane. Compiled for AVX2 and for the baseline, never with FMA (it would round differently),
// and picked on first use rather than by an ifunc resolver, which runs before a sanitizer's
// runtime is up and crashes those builds.

#include <cstddef>
#include <cstring>

#include "engine/math/detail/PermutationCorners.h"

namespace Engine::detail {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"  // vectors are passed only to inlined functions

// Eight lanes of floats or ints (GCC vector extensions); lane-wise operations round exactly like
// their scalar forms.
constexpr int kRowLanes = 8;
using Float8 = float __attribute__((vector_size(32)));
using Int8 = int __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Float8 ToFloat(const Int8& v) { return __builtin_convertvector(v, Float8); }
[[gnu::always_inline]] inline Float8 Broadcast(float v) { return Float8{v, v, v, v, v, v, v, v}; }

// kCellCorners at each lane's cell index ((b & 255) << 8 | (a & 255)): one table load per lane,
// which beats a hardware gather here.
[[gnu::always_inline]] inline Int8 CellCornersLanes(const Int8& cell) {
  int index[kRowLanes];
  std::memcpy(index, &cell, sizeof index);
  const auto& corners = kCellCorners;
  return Int8{corners[index[0]], corners[index[1]], corners[index[2]], corners[index[3]],
              corners[index[4]], corners[index[5]], corners[index[6]], corners[index[7]]};
}

using RowLanes = Float8 (*)(const Float8&, const Float8&);

// The last lanes of a row that is not a multiple of eight repeat its last coordinate and are
// dropped.
template <RowLanes Lanes, bool kAlongX>
[[gnu::always_inline]] inline void RowLoop(const float* row, float fixed, float* out, std::size_t n) {
  constexpr std::size_t kLanes = kRowLanes;
  const Float8 other = Broadcast(fixed);
  std::size_t k = 0;
  for (; k + kLanes <= n; k += kLanes) {
    Float8 v;
    std::memcpy(&v, row + k, sizeof v);
    const Float8 r = kAlongX ? Lanes(v, other) : Lanes(other, v);
    std::memcpy(out + k, &r, sizeof r);
  }
  if (k == n) return;
  float tail[kLanes];
  for (std::size_t lane = 0; lane < kLanes; ++lane) tail[lane] = row[k + lane < n ? k + lane : n - 1];
  Float8 v;
  std::memcpy(&v, tail, sizeof v);
  const Float8 r = kAlongX ? Lanes(v, other) : Lanes(other, v);
  std::memcpy(tail, &r, sizeof r);
  std::memcpy(out + k, tail, (n - k) * sizeof(float));
}

template <RowLanes Lanes, bool kAlongX>
[[gnu::target("avx2")]] void RowAvx2(const float* row, float fixed, float* out, std::size_t n) {
  RowLoop<Lanes, kAlongX>(row, fixed, out, n);
}

template <RowLanes Lanes, bool kAlongX>
void RowBaseline(const float* row, float fixed, float* out, std::size_t n) {
  RowLoop<Lanes, kAlongX>(row, fixed, out, n);
}

// out[k] = Lanes at (row[k], fixed) (kAlongX) or (fixed, row[k]) for k below n; out may be row.
// Any thread.
template <RowLanes Lanes, bool kAlongX>
void NoiseRow(const float* row, float fixed, float* out, std::size_t n) {
  static const auto path = __builtin_cpu_supports("avx2") ? RowAvx2<Lanes, kAlongX> : RowBaseline<Lanes, kAlongX>;
  path(row, fixed, out, n);
}

#pragma GCC diagnostic pop

}  // namespace Engine::detail
