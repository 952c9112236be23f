#include "game/world/Noise.h"

#include <algorithm>
#include <climits>

#include "game/world/QubWorld.h"

namespace Qub {

namespace {
// Cells beyond +-21 million would overflow the draw's int range: the range is clamped instead.
int ScaledCoordinate(int32_t v) {
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(v) * 100, INT_MIN, INT_MAX));
}
}  // namespace

float Noise::GetRndValueByXZ(int32_t x, int32_t z, int32_t percent) {
  if (x == z) return 1.0f;
  const int lo = ScaledCoordinate(std::min(x, z));
  const int hi = ScaledCoordinate(std::max(x, z));
  if (hi <= lo) return 0.0f;
  const int r = QubWorld::Random->Next(lo, hi);
  return static_cast<float>(static_cast<double>(static_cast<int64_t>(r) - lo) /
                            static_cast<double>(static_cast<int64_t>(hi) - lo) * percent);
}

}  // namespace Qub
