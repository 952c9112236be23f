#pragma once
// The physics queries over every loaded scene (the active one and the one that survives
// loads). Moving bodies come later; so far the physics answers where rays and boxes meet the
// colliders. Main thread only.

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace Engine {

class Physics {
public:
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
};

}  // namespace Engine
