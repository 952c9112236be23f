#pragma once
// Euler degrees to a turn, applied about z first, then x, then y (roll, pitch, yaw), as model
// and clip files write them. Pure.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"

namespace Engine {

inline Quat EulerDegrees(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
         glm::angleAxis(r.z, Vec3(0, 0, 1));
}

}  // namespace Engine
