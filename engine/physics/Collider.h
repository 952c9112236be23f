#pragma once
// The base of the shapes the physics answers for. A collider is in the physics world of its
// object's scene while it is enabled and active, follows its object into another scene, and
// leaves the world when disabled or destroyed, so a world never holds a freed collider; its
// contacts end as it leaves (see PhysicsWorld).
// Shapes are given in the object's space; objects carrying colliders are moved and scaled but
// not rotated (the world box of a shape ignores the rotation). Main thread only.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace Engine {

class PhysicsWorld;

class Collider : public Component {
public:
  // A trigger is seen by queries that ask for triggers, and (with bodies) is not solid.
  bool isTrigger = false;

  // Leaves its world if it is still in one.
  ~Collider() override;

  // The layer of the object (0..31), as tested against query masks.
  int layer() const;
  // The world it is registered with now, or null while disabled; owned by the scene.
  PhysicsWorld* world() const { return registeredIn; }

  // The nearest point of the shape along ray (unit direction) within maxDistance (inclusive);
  // a ray starting inside the shape hits at distance 0. Ignores isTrigger and the layer; the
  // hit's collider is left for the caller (the world) to fill.
  virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
  // Whether the shape's solid part and the world box share a volume (touching faces do not).
  virtual bool Overlaps(const Bounds& worldBox) const = 0;
  // How far the world box can move along axis (0..2) by travel (either sign) before its leading
  // face meets the solid part: a value from 0 to travel. Faces within kContactSkin count as
  // touching; parts the box already overlaps deeper than that are left to PushOut.
  virtual float Sweep(const Bounds& worldBox, int axis, float travel) const = 0;
  // The shortest move along one axis that takes the world box out of the solid part, or none
  // when they share no more than kContactSkin.
  virtual std::optional<Vec3> PushOut(const Bounds& worldBox) const = 0;
  // The world box around the solid part (and the empty cells of a voxel box).
  virtual Bounds GetWorldBounds() const = 0;
  // What the world box depends on besides the transform; when it differs from the last
  // reading, the world files the collider again.
  virtual std::array<Vec3, 2> ShapeKey() const = 0;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnSceneChanged() override;

  // How the object's space lies in the world: a point p of it is at offset + scale * p.
  struct Placement {
    Vec3 offset{0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  // Computed again only when the transform or one above it changed.
  Placement WorldPlacement() const;

private:
  friend class PhysicsWorld;

  mutable Placement placement;
  mutable std::uint64_t placementStamp = 0;  // of the transform when placement was computed

  PhysicsWorld* registeredIn = nullptr;
  size_t registryIndex = 0;  // position in registeredIn's list
};

}  // namespace Engine
