/*
 * Answers ray, overlap, sweep and push-out queries for a box. Each query first turns center and
 * size into a world-space box through the cached placement, then compares intervals axis by axis.
 * Sweep and PushOut share the kContactSkin margin, so a box resting on a face is neither stopped
 * sideways nor pushed by it.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <limits>

#include "engine/physics/detail/RayBox.h"

namespace Engine {

Bounds BoxCollider::GetWorldBounds() const {
  const Placement placed = WorldPlacement();
  const Vec3 a = placed.offset + placed.scale * (center - size * 0.5f);
  const Vec3 b = placed.offset + placed.scale * (center + size * 0.5f);
  Bounds bounds;
  // A negative scale swaps the corners: size 1 at scale -2 gives a = 1, b = -1, so they are sorted
  // here.
  bounds.SetMinMax(glm::min(a, b), glm::max(a, b));
  return bounds;
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  const Bounds bounds = GetWorldBounds();
  const auto span = detail::IntersectRayBox(ray.origin, ray.direction, bounds.GetMin(), bounds.GetMax());
  // A negative exit means the whole box lies behind the origin.
  if (!span || span->exit < 0 || span->enter > maxDistance) return std::nullopt;
  RaycastHit hit;
  if (span->enter <= 0) {
    hit.point = ray.origin;
    return hit;
  }
  hit.distance = span->enter;
  hit.point = ray.GetPoint(span->enter);
  // Only the entry axis is set: a ray travelling towards +x enters by the low x face, so its
  // normal is -1 there.
  hit.normal[span->enterAxis] = ray.direction[span->enterAxis] > 0 ? -1.0f : 1.0f;
  return hit;
}

bool BoxCollider::Overlaps(const Bounds& worldBox) const {
  const Bounds bounds = GetWorldBounds();
  const Vec3 gap = glm::abs(bounds.center - worldBox.center) - (bounds.extents + worldBox.extents);
  return gap.x < 0 && gap.y < 0 && gap.z < 0;
}

float BoxCollider::Sweep(const Bounds& worldBox, int axis, float travel) const {
  const Bounds bounds = GetWorldBounds();
  const Vec3 low = worldBox.GetMin(), high = worldBox.GetMax();
  const Vec3 min = bounds.GetMin(), max = bounds.GetMax();
  for (int other = 0; other < 3; ++other) {
    if (other == axis) continue;
    // Without overlap on both other axes the boxes pass each other, so nothing limits the travel.
    if (!(min[other] < high[other] - kContactSkin && max[other] > low[other] + kContactSkin)) return travel;
  }
  if (travel > 0) {
    const float face = high[axis];
    if (min[axis] >= face - kContactSkin && min[axis] <= face + travel) {
      // With face 1, min 1.5 and travel 2 the result is 0.5; a gap slightly below zero, within the
      // skin, clamps to 0.
      return std::clamp(min[axis] - face, 0.0f, travel);
    }
  } else if (travel < 0) {
    const float face = low[axis];
    if (max[axis] <= face + kContactSkin && max[axis] >= face + travel) {
      return std::clamp(max[axis] - face, travel, 0.0f);
    }
  }
  return travel;
}

std::optional<Vec3> BoxCollider::PushOut(const Bounds& worldBox) const {
  const Bounds bounds = GetWorldBounds();
  const Vec3 low = worldBox.GetMin(), high = worldBox.GetMax();
  const Vec3 min = bounds.GetMin(), max = bounds.GetMax();
  float best = std::numeric_limits<float>::infinity();
  Vec3 move(0);
  for (int axis = 0; axis < 3; ++axis) {
    if (!(min[axis] < high[axis] - kContactSkin && max[axis] > low[axis] + kContactSkin)) return std::nullopt;
    const float up = max[axis] - low[axis], down = high[axis] - min[axis];
    if (std::min(up, down) < best) {
      best = std::min(up, down);
      move = Vec3(0);
      // With up 0.2 and down 0.8 the move is +0.2; ties go up, and to the lower axis.
      move[axis] = up <= down ? up : -down;
    }
  }
  return move;
}

}  // namespace Engine
