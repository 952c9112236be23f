#include "engine/math/PerlinNoise2D.h"

#include "engine/math/detail/PerlinPermutation.h"

#include <algorithm>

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

}  // namespace Engine
