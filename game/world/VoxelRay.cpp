/*
 * Steps a ray from cell to cell by keeping, for each axis, the distance to the next cell boundary
 * and crossing the nearest one. Because the direction is normalised first, these values are true
 * distances and compare directly with maxDistance.
 */
#include "game/world/VoxelRay.h"

#include <cmath>
#include <limits>

namespace Qub {

std::optional<VoxelRay::Hit> VoxelRay::Cast(Engine::Vec3 origin, Engine::Vec3 direction, float maxDistance,
                                            const std::function<bool(Engine::Int3)>& isHit) {
  const float length = glm::length(direction);
  // The negated comparisons also turn away NaN, which would pass a plain test for <= 0.
  if (!(length > 0) || !(maxDistance >= 0)) return std::nullopt;
  direction /= length;

  // Shifted by half a cell, cells become the unit cubes [c, c + 1) of floor-based stepping.
  const Engine::Vec3 start = origin + Engine::Vec3(0.5f);
  Engine::Int3 cell(std::floor(start.x), std::floor(start.y), std::floor(start.z));
  if (isHit(cell)) return Hit{cell, {0, 0, 0}, 0};

  Engine::Int3 step(0);
  // An axis along which the ray does not move keeps infinity here and so loses to an axis that
  // does.
  Engine::Vec3 next(std::numeric_limits<float>::infinity());   // distance to the next boundary
  Engine::Vec3 delta(std::numeric_limits<float>::infinity());  // distance between boundaries
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] > 0) {
      step[axis] = 1;
      delta[axis] = 1 / direction[axis];
      // For origin x = 0.2 and direction +x, start is 0.7 and cell 0, so next is 0.3: the boundary
      // at 0.5 in world terms.
      next[axis] = (static_cast<float>(cell[axis]) + 1 - start[axis]) * delta[axis];
    } else if (direction[axis] < 0) {
      step[axis] = -1;
      delta[axis] = -1 / direction[axis];
      next[axis] = (start[axis] - static_cast<float>(cell[axis])) * delta[axis];
    }
  }

  while (true) {
    // On a tie the later axis goes first, so a ray through an edge or corner still crosses one
    // face at a time.
    int axis = next.x < next.y ? (next.x < next.z ? 0 : 2) : (next.y < next.z ? 1 : 2);
    const float distance = next[axis];
    // Checked before the step, so a cell entered beyond the limit is not tested, while one entered
    // exactly at it is.
    if (distance > maxDistance) return std::nullopt;
    cell[axis] += step[axis];
    next[axis] += delta[axis];
    if (isHit(cell)) {
      Engine::Int3 normal(0);
      normal[axis] = -step[axis];
      return Hit{cell, normal, distance};
    }
  }
}

}  // namespace Qub
