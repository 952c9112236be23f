/*
 * Averages each run of 16 vertices into one box centre.
 */
#include "game/world/ColliderEntity.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"

namespace Qub {

void ColliderEntity::Generate(const std::vector<Engine::Vec3>& vertices) {
  const auto count = static_cast<int32_t>(vertices.size());
  // An empty mesh on a new component returns here too, since length starts at 0.
  if (count == length) return;
  length = count;
  for (const auto& collider : colliders) Engine::DestroyImmediate(collider.Get());
  colliders.clear();
  // A trailing partial group is no plant.
  for (size_t first = 0; first + VerticesPerPlant <= vertices.size(); first += VerticesPerPlant) {
    // With 40 vertices this runs for first = 0 and 16; the last 8 get no box.
    Engine::Vec3 sum(0);
    for (int i = 0; i < VerticesPerPlant; ++i) sum += vertices[first + i];
    auto* box = gameObject()->AddComponent<Engine::BoxCollider>();
    box->center = sum / static_cast<float>(VerticesPerPlant);
    box->size = Engine::Vec3(1);
    box->isTrigger = true;
    colliders.emplace_back(box);
  }
}

}  // namespace Qub
