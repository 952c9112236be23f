#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"

namespace Engine {

PhysicsWorld::~PhysicsWorld() {
  for (Collider* collider : registered) collider->registeredIn = nullptr;
}

void PhysicsWorld::Add(Collider* collider) {
  if (collider->registeredIn == this) return;
  if (collider->registeredIn) collider->registeredIn->Remove(collider);
  collider->registeredIn = this;
  collider->registryIndex = registered.size();
  registered.push_back(collider);
}

void PhysicsWorld::Remove(Collider* collider) {
  if (collider->registeredIn != this) return;
  // Swap with the last, so leaving costs the same however many colliders there are.
  Collider* last = registered.back();
  registered[collider->registryIndex] = last;
  last->registryIndex = collider->registryIndex;
  registered.pop_back();
  collider->registeredIn = nullptr;
}

bool PhysicsWorld::Accepts(const Collider& collider, unsigned layerMask, QueryTriggers triggers) {
  if (collider.isTrigger && triggers == QueryTriggers::Ignore) return false;
  return (layerMask >> collider.layer()) & 1u;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                                QueryTriggers triggers) const {
  std::optional<RaycastHit> nearest;
  for (Collider* collider : registered) {
    if (!Accepts(*collider, layerMask, triggers)) continue;
    // Only nearer hits matter once one is found.
    const float reach = nearest ? nearest->distance : maxDistance;
    std::optional<RaycastHit> hit = collider->Raycast(ray, reach);
    if (hit && (!nearest || hit->distance < nearest->distance)) {
      nearest = hit;
      nearest->collider = collider;
    }
  }
  return nearest;
}

void PhysicsWorld::OverlapBox(const Bounds& box, unsigned layerMask, QueryTriggers triggers,
                              std::vector<Collider*>& found) const {
  for (Collider* collider : registered) {
    if (Accepts(*collider, layerMask, triggers) && collider->Overlaps(box)) found.push_back(collider);
  }
}

}  // namespace Engine
