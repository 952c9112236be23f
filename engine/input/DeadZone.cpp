/*
 * Rescales stick and trigger readings past their dead zone; the vector form runs its length
 * through the scalar form and keeps the direction.
 */
#include "engine/input/DeadZone.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float DeadZone::Apply(float raw) const {
  const float magnitude = std::fabs(raw);
  if (magnitude <= min) return 0;
  // An empty or inverted span reads as full, which also keeps a zero divisor out of the next line.
  if (magnitude >= max || max <= min) return std::copysign(1.0f, raw);
  return std::copysign((magnitude - min) / (max - min), raw);
}

Vec2 DeadZone::Apply(Vec2 raw) const {
  const float length = glm::length(raw);
  if (length <= min || length == 0) return {0, 0};
  return raw / length * Apply(length);
}

}  // namespace Engine
