#pragma once
// A box body moved by the physics step: velocity, forces, mass, drag and gravity, pushed out of
// and stopped by the solid colliders it meets (voxel cells, boxes, other bodies). Its shape is
// the BoxCollider on its own object; without an enabled one it moves but meets nothing, and
// with a trigger box it moves through everything and reports what it overlaps as triggers.
// Rotation is never simulated. Main thread only.
//
// Usage:
//   auto* box = object->AddComponent<BoxCollider>();
//   box->size = {0.6f, 1.8f, 0.6f};
//   auto* body = object->AddComponent<Rigidbody>();
//   body->AddForce(forward * 100.0f);  // acts in the next fixed step: velocity += F / mass * step
//   body->velocity = {0, 7, 0};        // replaces the velocity at once
// Each fixed step, before the components' FixedUpdate, Physics::Simulate moves every enabled
// body of every loaded scene: forces and gravity change the velocity, drag slows it, then the
// body moves axis by axis (up and down first) and stops at what it meets, losing its velocity
// along that axis. Contacts and triggers are then reported to the components of both objects
// (Component::OnCollisionEnter and the rest).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <optional>

namespace Engine {

class BoxCollider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
  float mass = 1;
  // Slows the body: each step the velocity is divided by 1 + drag * step.
  float drag = 0;
  bool useGravity = true;
  // Moved only by MovePosition or its transform, never by the simulation; others still meet it.
  bool isKinematic = false;
  // Kept for the motion code; rotation is never simulated.
  bool freezeRotation = true;
  // World units per second; writing it replaces the velocity at once.
  Vec3 velocity{0, 0, 0};

  // Leaves its world if it is still in one.
  ~Rigidbody() override;

  // Adds a force in world units (mass units per second squared) to act in the next fixed
  // step; forces added before it are summed.
  void AddForce(Vec3 force) { accumulatedForce += force; }
  // The forces added since the last step.
  Vec3 pendingForce() const { return accumulatedForce; }
  // Puts the body at position (of its object) at the next step, without meeting anything on
  // the way; for kinematic bodies that others should meet where they go.
  void MovePosition(Vec3 position) { pendingPosition = position; }

  // The world it is registered with now, or null while disabled; owned by the scene.
  PhysicsWorld* world() const { return registeredIn; }
  // Its shape now: the first enabled BoxCollider on its object, or null.
  BoxCollider* box() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnSceneChanged() override;

private:
  friend class PhysicsWorld;

  Vec3 accumulatedForce{0, 0, 0};
  std::optional<Vec3> pendingPosition;
  // Where box() found the shape last, so a step does not search the object each time.
  mutable Handle<BoxCollider> shape;
  PhysicsWorld* registeredIn = nullptr;
  size_t registryIndex = 0;  // position in registeredIn's list
};

}  // namespace Engine
