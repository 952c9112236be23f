/*
 * Walks the square of chunks round the camera's chunk and sorts each into what stays shown and
 * what is worth loading. Distances are horizontal, from the camera to a chunk's minimum corner,
 * while the final order is by distance from the centre chunk.
 */
#include "game/world/ChunkPlan.h"

#include <algorithm>
#include <cmath>

#include "game/world/WorldCell.h"

namespace Qub {

namespace {

// Unsigned angle in degrees between a and b; 0 when either is (nearly) zero.
float AngleBetween(Engine::Vec3 a, Engine::Vec3 b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN; the clamp prevents that.
  return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace

ChunkPlan ChunkPlan::Make(Engine::Vec3 cameraPosition, Engine::Vec3 cameraForward,
                          int renderDistance, Engine::Int3 size) {
  ChunkPlan plan;
  Engine::Int3 centre = WorldCell::ConvertToChunkPosition(WorldCell::Round(cameraPosition), size);
  // Chunks span the world's height: a camera above or below it still streams the columns round it.
  centre.y = 0;
  Engine::Vec3 forward(cameraForward.x, 0, cameraForward.z);
  // Looking straight up or down leaves no horizontal direction; AngleBetween then returns 0 and
  // all directions count as in view.
  forward = glm::length(forward) < 0.00001f ? Engine::Vec3(0) : glm::normalize(forward);
  const float range = static_cast<float>(renderDistance) * BlocksPerChunk;

  for (int i = -renderDistance; i <= renderDistance; ++i) {
    for (int j = -renderDistance; j <= renderDistance; ++j) {
      const Engine::Int3 p(centre.x + i * size.x, centre.y, centre.z + j * size.z);
      const Engine::Vec3 v(static_cast<float>(p.x) - cameraPosition.x, 0,
                           static_cast<float>(p.z) - cameraPosition.z);
      const float distance = glm::length(v);
      if (distance < range) plan.keep.insert(p);
      // With renderDistance 10 the range is 160: a chunk 100 blocks away at 80 degrees is kept if
      // shown, but not requested.
      if (distance < NearDistance || (AngleBetween(forward, v) < ViewAngle && distance < range)) {
        plan.candidates.push_back(p);
      }
    }
  }
  const auto fromCentre = [centre](Engine::Int3 p) {
    const Engine::Vec3 d(p - centre);
    return std::sqrt(d.x * d.x + d.z * d.z + d.y * d.y);
  };
  std::stable_sort(plan.candidates.begin(), plan.candidates.end(),
                   [&](Engine::Int3 a, Engine::Int3 b) { return fromCentre(a) < fromCentre(b); });
  return plan;
}

}  // namespace Qub
