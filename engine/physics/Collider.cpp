/*
 * Keeps a collider registered with its scene's physics world through the component callbacks, and
 * caches where its object lies in the world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Collider::~Collider() {
  // No Exit calls here: the derived shape is already destroyed, so its overrides can no longer be
  // reached.
  if (registeredIn) registeredIn->Remove(this, false);
}

int Collider::layer() const { return gameObject()->layer(); }

void Collider::OnEnable() { gameObject()->scene()->physics().Add(this); }

void Collider::OnDisable() {
  if (registeredIn) registeredIn->Remove(this, true);
}

void Collider::OnSceneChanged() {
  if (!registeredIn) return;
  registeredIn->Remove(this, true);
  gameObject()->scene()->physics().Add(this);
}

Collider::Placement Collider::WorldPlacement() const {
  const std::uint64_t stamp = transform()->placementStamp();
  if (stamp != placementStamp) {
    const Mat4 toWorld = transform()->localToWorld();
    // Column 3 is the translation and the diagonal the scale; off-diagonal terms, where rotation
    // would show, are dropped.
    placement = {Vec3(toWorld[3]), Vec3(toWorld[0][0], toWorld[1][1], toWorld[2][2])};
    placementStamp = stamp;
  }
  return placement;
}

}  // namespace Engine
