#pragma once
// The slab test of a ray against an axis-aligned box, shared by the colliders.

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Math.h"

namespace Engine::detail {

struct RayBoxSpan {
  float enter = 0;    // where the ray enters the box (negative when the origin is inside)
  float exit = 0;     // where it leaves
  int enterAxis = 0;  // the axis of the face entered by
};

// Where the line origin + t * direction crosses the closed box min..max (faces count), or none.
// direction need not be unit; t is in its units. Pure.
inline std::optional<RayBoxSpan> IntersectRayBox(Vec3 origin, Vec3 direction, Vec3 min, Vec3 max) {
  RayBoxSpan span{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0};
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0) {
      if (origin[axis] < min[axis] || origin[axis] > max[axis]) return std::nullopt;
      continue;
    }
    float near = (min[axis] - origin[axis]) / direction[axis];
    float far = (max[axis] - origin[axis]) / direction[axis];
    if (near > far) std::swap(near, far);
    if (near > span.enter) {
      span.enter = near;
      span.enterAxis = axis;
    }
    span.exit = std::min(span.exit, far);
  }
  if (span.enter > span.exit) return std::nullopt;
  return span;
}

}  // namespace Engine::detail
