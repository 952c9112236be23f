#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/RayBox.h"

namespace Engine {

Bounds BoxCollider::GetWorldBounds() const {
  const Placement placement = WorldPlacement();
  const Vec3 a = placement.offset + placement.scale * (center - size * 0.5f);
  const Vec3 b = placement.offset + placement.scale * (center + size * 0.5f);
  Bounds bounds;
  bounds.SetMinMax(glm::min(a, b), glm::max(a, b));
  return bounds;
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  const Bounds bounds = GetWorldBounds();
  const auto span = detail::IntersectRayBox(ray.origin, ray.direction, bounds.GetMin(), bounds.GetMax());
  if (!span || span->exit < 0 || span->enter > maxDistance) return std::nullopt;
  RaycastHit hit;
  if (span->enter <= 0) {
    hit.point = ray.origin;
    return hit;
  }
  hit.distance = span->enter;
  hit.point = ray.GetPoint(span->enter);
  hit.normal[span->enterAxis] = ray.direction[span->enterAxis] > 0 ? -1.0f : 1.0f;
  return hit;
}

bool BoxCollider::Overlaps(const Bounds& worldBox) const {
  const Bounds bounds = GetWorldBounds();
  const Vec3 gap = glm::abs(bounds.center - worldBox.center) - (bounds.extents + worldBox.extents);
  return gap.x < 0 && gap.y < 0 && gap.z < 0;
}

}  // namespace Engine
