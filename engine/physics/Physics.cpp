/*
 * Runs steps and queries over all loaded scenes by handing each one's physics world the same
 * request and merging the answers. Gravity is one shared value, passed to the worlds at each step.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Vec3 Physics::worldGravity = Physics::kDefaultGravity;

void Physics::Simulate(float step) {
  const std::vector<Scene*> scenes = SceneManager::GetLoadedScenes();
  for (Scene* scene : scenes) scene->physics().Step(step, worldGravity);
  // After every scene has moved, so no call sees a half-stepped world.
  for (Scene* scene : scenes) scene->physics().DeliverContacts();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                           QueryTriggers triggers) {
  const float length = glm::length(ray.direction);
  // The negated comparisons also reject NaN.
  if (!(length > 0) || !(maxDistance >= 0)) return std::nullopt;
  // Worlds need a unit direction, so distances come out in world units: direction (0, 0, 2)
  // becomes (0, 0, 1).
  const Ray unit(ray.origin, ray.direction / length);
  std::optional<RaycastHit> nearest;
  for (const Scene* scene : SceneManager::GetLoadedScenes()) {
    // A hit at 5 limits later scenes to 5; on a tie the earlier scene's hit stays.
    const float reach = nearest ? nearest->distance : maxDistance;
    std::optional<RaycastHit> hit = scene->physics().Raycast(unit, reach, layerMask, triggers);
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest;
}

std::vector<Collider*> Physics::OverlapBox(const Bounds& box, unsigned layerMask, QueryTriggers triggers) {
  std::vector<Collider*> found;
  for (const Scene* scene : SceneManager::GetLoadedScenes()) {
    scene->physics().OverlapBox(box, layerMask, triggers, found);
  }
  return found;
}

}  // namespace Engine
