/*
 * Turns cell coordinates into repeatable noise weights and into random values whose range the
 * coordinates set. The random path has two steps: RangeOfXZ fixes the integer range, then
 * DrawInRange takes one number from QubWorld::Random. CutOf moves the comparison of such a value
 * with a bar into integers, so DrawWithin can test a draw without floating-point work. The simplex
 * row forms repeat the arithmetic of SimplexWeight step by step, because a row must equal its
 * single samples exactly.
 */
#include "game/world/Noise.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/math/PerlinNoise2D.h"
#include "engine/math/SimplexNoise2D.h"
#include "game/world/QubWorld.h"

namespace Qub {

namespace {
// Cells beyond +-21 million would overflow the draw's int range: the range is clamped instead.
int ScaledCoordinate(int32_t v) {
  // The product is formed in 64 bits so that it can be clamped before it narrows: 21,474,837 * 100
  // = 2,147,483,700 already exceeds INT_MAX.
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(v) * 100, INT_MIN, INT_MAX));
}
}  // namespace

float Noise::GetRndValueByXZ(int32_t x, int32_t z, int32_t percent) {
  return DrawInRange(RangeOfXZ(x, z), percent);
}

// The smaller coordinate gives the low end, so (3, 7) and (7, 3) share the range 300 to 700. Equal
// coordinates would leave an empty range and are marked as diagonal instead.
Noise::XZRange Noise::RangeOfXZ(int32_t x, int32_t z) {
  if (x == z) return {true, 0, 0};
  return {false, ScaledCoordinate(std::min(x, z)), ScaledCoordinate(std::max(x, z))};
}

float Noise::DrawInRange(const XZRange& range, int32_t percent) {
  if (range.diagonal) return 1.0f;
  // Two different coordinates can clamp to the same limit, as 30 million and 40 million do. That
  // empty range yields 0 and, like the diagonal, leaves the generator's sequence where it was.
  if (range.hi <= range.lo) return 0.0f;
  const int r = QubWorld::Random->Next(range.lo, range.hi);
  // The differences are taken in 64 bits because hi - lo can exceed an int when the ends have
  // opposite signs. With the range 300 to 700, r = 400 and percent 100, the value is 100 / 400 *
  // 100 = 25.
  return static_cast<float>(static_cast<double>(static_cast<int64_t>(r) - range.lo) /
                            static_cast<double>(static_cast<int64_t>(range.hi) - range.lo) * percent);
}

Noise::DrawCut Noise::CutOf(const XZRange& range, int32_t percent, float bar) {
  // With percent <= 0 the value no longer grows with the offset.
  if (percent <= 0) throw std::invalid_argument(fmt::format("draw cut for percent {}: it must be positive", percent));
  if (range.diagonal) return {false, !(1.0f > bar), 0};
  if (range.hi <= range.lo) return {false, !(0.0f > bar), 0};
  const int64_t span = static_cast<int64_t>(range.hi) - range.lo;
  // DrawInRange's value for offset k, in its own operations.
  const auto above = [&](int64_t k) {
    return static_cast<float>(static_cast<double>(k) / static_cast<double>(span) * percent) > bar;
  };
  // Leaves before the estimate, since converting NaN to an integer is undefined.
  if (std::isnan(bar)) return {true, false, span};
  // The estimate lies within a few offsets of the cut (float rounding of the value); the steps
  // below make it exact.
  const double estimate = std::clamp(static_cast<double>(bar) / percent * static_cast<double>(span), 0.0,
                                     static_cast<double>(span));
  // At most one of the two loops moves k, and it ends on the first offset whose value exceeds bar,
  // or on span if none does. For span 400, percent 100 and bar 25 the estimate is 100; offset 100
  // gives exactly 25 and still passes, so k becomes 101.
  int64_t k = static_cast<int64_t>(estimate);
  while (k > 0 && above(k - 1)) --k;
  while (k < span && !above(k)) ++k;
  return {true, false, k};
}

float Noise::SimplexWeight(int32_t x, int32_t y, float frequency) {
  return Engine::SimplexNoise2D::Sample(static_cast<float>(x) * frequency, static_cast<float>(y) * frequency) * 0.5f +
         0.5f;
}

// The coordinates go in the output's own storage; the row noise works in place.
void Noise::SimplexWeightsAlongX(int32_t x, int32_t y, float frequency, std::span<float> out) {
  // The offset is added as an integer before the conversion to float. Adding it afterwards would
  // round differently at large coordinates and break the match with SimplexWeight.
  for (size_t k = 0; k < out.size(); ++k) out[k] = static_cast<float>(x + static_cast<int32_t>(k)) * frequency;
  Engine::SimplexNoise2D::SampleRow(out, static_cast<float>(y) * frequency, out);
  for (float& v : out) v = v * 0.5f + 0.5f;
}

void Noise::SimplexWeightsAlongY(int32_t x, int32_t y, float frequency, std::span<float> out) {
  for (size_t k = 0; k < out.size(); ++k) out[k] = static_cast<float>(y + static_cast<int32_t>(k)) * frequency;
  // Here x is the fixed coordinate, so it goes first and the row of y values second; swapping them
  // would sample the mirrored point.
  Engine::SimplexNoise2D::SampleRow(static_cast<float>(x) * frequency, out, out);
  for (float& v : out) v = v * 0.5f + 0.5f;
}

float Noise::GetBiomeWeight(Engine::Int2 position, Engine::Int2 offset, float scale) {
  return SimplexWeight(position.x + offset.x, position.y + offset.y, BiomeFrequency(scale));
}

float Noise::GetDetailWeight(Engine::Int2 position, Engine::Int2 offset, float scale) {
  return SimplexWeight(position.x + offset.x, position.y + offset.y, DetailFrequency(scale));
}

bool Noise::Get3DPerlin(Engine::Int3 position, float offset, float scale, float threshold) {
  const float x = (static_cast<float>(position.x) + offset) * scale;
  const float y = (static_cast<float>(position.y) + offset) * scale;
  const float z = (static_cast<float>(position.z) + offset) * scale;
  using Engine::PerlinNoise2D;
  // Each pair of axes is sampled in both orders, so the mean favours no axis.
  const float ab = PerlinNoise2D::Sample(x, y), bc = PerlinNoise2D::Sample(y, z), ac = PerlinNoise2D::Sample(x, z);
  const float ba = PerlinNoise2D::Sample(y, x), cb = PerlinNoise2D::Sample(z, y), ca = PerlinNoise2D::Sample(z, x);
  return (ab + bc + ac + ba + cb + ca) / 6.0f > threshold;
}

// Folds the noise about its middle: samples of 0.2 and 0.8 both give 0.6, and 0.5 gives 0.
float Noise::RidgeNoise(float x, float y) { return std::abs(Engine::PerlinNoise2D::Sample(x, y) - 0.5f) * 2.0f; }

}  // namespace Qub
