#pragma once
// The colliders of one scene and the queries over them. Each scene owns one (Scene::physics);
// colliders add and remove themselves as they are enabled and disabled. Queries look at every
// registered collider in turn: fine for picking and a few bodies; a broad phase comes with
// moving bodies. Main thread only.

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace Engine {

class Collider;

class PhysicsWorld {
public:
  PhysicsWorld() = default;
  // Colliders still registered (their objects are being freed with the scene) are let go.
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The registered colliders, in no particular order; the scene's objects own them.
  std::span<Collider* const> colliders() const { return registered; }

  // The nearest hit along ray within maxDistance over the colliders on a layer in layerMask;
  // triggers only with QueryTriggers::Collide. ray.direction must be unit.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                    QueryTriggers triggers) const;
  // Appends to found the colliders on a layer in layerMask whose solid part shares a volume
  // with the world box; triggers only with QueryTriggers::Collide.
  void OverlapBox(const Bounds& box, unsigned layerMask, QueryTriggers triggers, std::vector<Collider*>& found) const;

private:
  friend class Collider;

  // Called by Collider as it is enabled and disabled.
  void Add(Collider* collider);
  void Remove(Collider* collider);
  // Whether a query with these settings looks at collider.
  static bool Accepts(const Collider& collider, unsigned layerMask, QueryTriggers triggers);

  std::vector<Collider*> registered;
};

}  // namespace Engine
