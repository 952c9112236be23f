#include "engine/math/PerlinNoise2D.h"

#include "engine/math/detail/PerlinPermutation.h"
#include "engine/math/detail/NoiseRows.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace Engine {
namespace {

// floor() for the magnitudes met here (well inside int range); std::floor is a library call
// without SSE4.1.
int Floor(float v) {
  const int truncated = static_cast<int>(v);
  return truncated - (v < static_cast<float>(truncated) ? 1 : 0);
}

// 6t^5 - 15t^4 + 10t^3: flat first and second derivatives at the cell edges.
float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
  return a + t * (b - a);
}

// Eight gradients by hash & 7: the four diagonals (+-1, +-1) and the four axes. The diagonals
// alone reach +-1 at a cell centre, so the raw value stays in [-1, 1]. A table rather than a
// switch: the hash is random, so a branch on it would mostly be mispredicted.
constexpr float kGradientX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr float kGradientY[8] = {1, 1, -1, -1, 0, 0, 1, -1};

float Gradient(int hash, float x, float y) {
  return kGradientX[hash & 7] * x + kGradientY[hash & 7] * y;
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

// Floor per lane: truncation, minus one where it rounded up (a true compare is -1).
[[gnu::always_inline]] inline Int8 Floor(const Float8& v) {
  const Int8 truncated = __builtin_convertvector(v, Int8);
  return truncated + (v < ToFloat(truncated));
}

[[gnu::always_inline]] inline Float8 Fade(const Float8& t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

[[gnu::always_inline]] inline Float8 Lerp(const Float8& a, const Float8& b, const Float8& t) {
  return a + t * (b - a);
}

[[gnu::always_inline]] inline Float8 Gradient(const Int8& hash, const Float8& x, const Float8& y) {
  // The gradient tables as vectors: one in-register permute per lane set instead of loads.
  const Float8 gradientX = {1, -1, 1, -1, 1, -1, 0, 0};
  const Float8 gradientY = {1, 1, -1, -1, 0, 0, 1, -1};
  const Int8 g = hash & 7;
  return __builtin_shuffle(gradientX, g) * x + __builtin_shuffle(gradientY, g) * y;
}

[[gnu::always_inline]] inline Float8 SampleLanes(const Float8& x, const Float8& y) {
  const Int8 cellX = Floor(x);
  const Int8 cellY = Floor(y);
  const Float8 dx = x - ToFloat(cellX);
  const Float8 dy = y - ToFloat(cellY);

  // The hashes of the cell's four corners; Perlin's hash of (X, Y) is the table's of (Y, X).
  const Int8 packed = detail::CellCornersLanes((cellX & 255) << 8 | (cellY & 255));
  const Int8 hash00 = packed, hash01 = packed >> 3, hash10 = packed >> 6, hash11 = packed >> 9;

  const Float8 u = Fade(dx);
  const Float8 v = Fade(dy);

  const Float8 bottom = Lerp(Gradient(hash00, dx, dy), Gradient(hash10, dx - 1.0f, dy), u);
  const Float8 top = Lerp(Gradient(hash01, dx, dy - 1.0f), Gradient(hash11, dx - 1.0f, dy - 1.0f), u);
  // std::clamp's own tests, lane by lane.
  const Float8 r = Lerp(bottom, top, v) * 0.5f + 0.5f;
  const Float8 zero{}, one = Broadcast(1.0f);
  return r < zero ? zero : (one < r ? one : r);
}

}  // namespace

float PerlinNoise2D::Sample(float x, float y) {
  const auto& p = detail::kPerlinPermutation;

  const int cellX = Floor(x);
  const int cellY = Floor(y);
  const int X = cellX & 255;
  const int Y = cellY & 255;
  const float dx = x - static_cast<float>(cellX);
  const float dy = y - static_cast<float>(cellY);

  const int a = p[X] + Y;
  const int b = p[X + 1] + Y;
  const float u = Fade(dx);
  const float v = Fade(dy);

  const float bottom = Lerp(Gradient(p[a], dx, dy), Gradient(p[b], dx - 1.0f, dy), u);
  const float top =
      Lerp(Gradient(p[a + 1], dx, dy - 1.0f), Gradient(p[b + 1], dx - 1.0f, dy - 1.0f), u);
  // Rounding may step a hair past the ends; keep the [0, 1] promise.
  return std::clamp(Lerp(bottom, top, v) * 0.5f + 0.5f, 0.0f, 1.0f);
}

void PerlinNoise2D::SampleRow(std::span<const float> xs, float y, std::span<float> out) {
  assert(out.size() >= xs.size() && "PerlinNoise2D::SampleRow: out is shorter than the row");
  detail::NoiseRow<SampleLanes, true>(xs.data(), y, out.data(), xs.size());
}

void PerlinNoise2D::SampleRow(float x, std::span<const float> ys, std::span<float> out) {
  assert(out.size() >= ys.size() && "PerlinNoise2D::SampleRow: out is shorter than the row");
  detail::NoiseRow<SampleLanes, false>(ys.data(), x, out.data(), ys.size());
}

}  // namespace Engine
