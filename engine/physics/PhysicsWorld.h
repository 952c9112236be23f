#pragma once
// The colliders and bodies of one scene: the queries over them, the step that moves the bodies,
// and the contacts that step finds. Queries and the step read the colliders near them through a
// broad phase (a grid of columns over x and z), not every collider in turn. Each scene owns one (Scene::physics); colliders and bodies
// add and remove themselves as they are enabled and disabled. Main thread only.
//
// A step moves each enabled body in registry order against the others where they stand, then
// compares the contacts it found with those of the step before. DeliverContacts then calls the
// components of both objects of each pair: Enter for a new pair, Stay for a kept one, Exit for
// one that ended. A collider that is disabled or destroyed ends its pairs at once, with Exit
// calls while its object still stands, so no call ever names a freed collider.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/BroadPhase.h"

namespace Engine {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
  PhysicsWorld() = default;
  // Colliders and bodies still registered (their objects are being freed with the scene) are
  // let go without calls.
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The registered colliders and bodies, in no particular order; the scene's objects own them.
  std::span<Collider* const> colliders() const { return registered; }
  std::span<Rigidbody* const> bodies() const { return registeredBodies; }

  // The nearest hit along ray within maxDistance over the colliders on a layer in layerMask;
  // triggers only with QueryTriggers::Collide. ray.direction must be unit.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                    QueryTriggers triggers) const;
  // Appends to found the colliders on a layer in layerMask whose solid part shares a volume
  // with the world box; triggers only with QueryTriggers::Collide.
  void OverlapBox(const Bounds& box, unsigned layerMask, QueryTriggers triggers, std::vector<Collider*>& found) const;

  // Moves every enabled body by step seconds under gravity and finds their contacts; makes no
  // calls to components (DeliverContacts does).
  void Step(float step, Vec3 gravity);
  // Calls the components about the contacts that began, stayed and ended in the last step.
  void DeliverContacts();

private:
  friend class Collider;
  friend class Rigidbody;

  enum class ContactPhase { Enter, Stay, Exit };
  // One touching pair: a body's collider and what it met (or overlapped, for a trigger pair).
  struct Contact {
    Collider* body = nullptr;
    Collider* other = nullptr;
    bool trigger = false;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // from other towards body
  };
  struct ContactEvent {
    ContactPhase phase;
    Handle<Collider> body, other;
    bool trigger;
    Vec3 point, normal;
  };

  // Called by Collider and Rigidbody as they are enabled and disabled. A collider leaving with
  // notify ends its contacts with Exit calls.
  void Add(Collider* collider);
  void Remove(Collider* collider, bool notify);
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  // Whether a query with these settings looks at collider.
  static bool Accepts(const Collider& collider, unsigned layerMask, QueryTriggers triggers);

  // Appends to found every collider whose world box shares a volume or a face with region.
  void FindNear(const Bounds& region, std::vector<Collider*>& found) const;
  void StepBody(Rigidbody& body, float step, Vec3 gravity);
  void AddContact(Collider* body, Collider* other, bool trigger, Vec3 point, Vec3 normal);
  // Turns the contacts found by the last step into events against those of the step before.
  void CompareContacts();
  static void Deliver(const ContactEvent& event);

  std::vector<Collider*> registered;
  // Files the registered colliders by where they are; queries refresh it first.
  mutable detail::BroadPhase broadPhase;
  std::vector<Rigidbody*> registeredBodies;
  std::vector<Contact> contacts;  // found by the last step, sorted by pair
  std::vector<Contact> found;     // being found by the running step
  std::vector<ContactEvent> pendingEvents;
  // Scratch of a step, kept to save allocations.
  std::vector<Collider*> near;
  std::vector<float> reach;
};

}  // namespace Engine
