#pragma once
// The terrain's noise and position-tagged random values.

#include <cstdint>

namespace Qub {

class Noise {
public:
  // Exactly 1 when x == z (no draw); otherwise a uniform value in [0, percent) that takes one
  // draw from QubWorld::Random over [min*100, max*100). The thread that owns QubWorld::Random.
  static float GetRndValueByXZ(int32_t x, int32_t z, int32_t percent);
};

}  // namespace Qub
