#include "engine/math/SimplexNoise2D.h"

#include "engine/math/detail/PerlinPermutation.h"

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

}  // namespace Engine
