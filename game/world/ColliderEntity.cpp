#include "game/world/ColliderEntity.h"

namespace Qub {

void ColliderEntity::Generate(const std::vector<Engine::Vec3>& vertices) {
  const auto count = static_cast<int32_t>(vertices.size());
  if (count == length) return;
  length = count;
  colliders.clear();
  // A trailing partial group is no plant.
  for (size_t first = 0; first + VerticesPerPlant <= vertices.size(); first += VerticesPerPlant) {
    Engine::Vec3 sum(0);
    for (int i = 0; i < VerticesPerPlant; ++i) sum += vertices[first + i];
    colliders.emplace_back(sum / static_cast<float>(VerticesPerPlant), Engine::Vec3(1));
  }
}

}  // namespace Qub
