#pragma once
// An axis-aligned box in its object's space, solid or a trigger. The object may be moved and
// scaled but not rotated (see Collider). Main thread only.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
  // In the object's space.
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};

  // The box in the world.
  Bounds GetWorldBounds() const override;

  // The slab test against the world box (faces included); see Collider.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  bool Overlaps(const Bounds& worldBox) const override;
  float Sweep(const Bounds& worldBox, int axis, float travel) const override;
  std::optional<Vec3> PushOut(const Bounds& worldBox) const override;
  std::array<Vec3, 2> ShapeKey() const override { return {center, size}; }
};

}  // namespace Engine
