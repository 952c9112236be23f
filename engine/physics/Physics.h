#pragma once
// The physics over every loaded scene (the active one and the one that survives loads): the
// step that moves the bodies (see Rigidbody) and the queries where rays and boxes meet the
// colliders. Main thread only.

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace Engine {

class Physics {
public:
  static inline const Vec3 kDefaultGravity{0, -9.81f, 0};

  // The acceleration of every body that uses gravity, in units per second squared.
  static Vec3 gravity() { return worldGravity; }
  static void SetGravity(Vec3 value) { worldGravity = value; }

  // One fixed step of step seconds: moves the bodies of every loaded scene, then calls the
  // components about the contacts that began, stayed and ended. The frame loop runs it at
  // each fixed step, before FixedUpdate.
  static void Simulate(float step);

  // The nearest hit along ray within maxDistance (a hit exactly at maxDistance counts) over
  // the enabled colliders on a layer in layerMask; triggers only with QueryTriggers::Collide.
  // None for a zero direction or a negative distance. The hit's collider belongs to its object.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                           unsigned layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Ignore);
  // The enabled colliders on a layer in layerMask whose solid part shares a volume with the
  // world box (touching is not enough); triggers only with QueryTriggers::Collide. Their
  // objects own them.
  static std::vector<Collider*> OverlapBox(const Bounds& box, unsigned layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Ignore);

private:
  static Vec3 worldGravity;
};

}  // namespace Engine
