/*
 * Drives the population of creatures round the player. Each frame Update passes every kind the
 * player's cell, the weather and a search for spawn points, and the kind decides whether to call
 * that search. Console creatures live in a separate CreatureConfig, spawned, that is only ever
 * despawned. Spawn points and rotations draw on one shared generator, so the order of calls
 * decides the numbers each caller gets.
 */
#include "game/creatures/CreatureSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "game/blocks/Block.h"
#include "game/core/GameManager.h"
#include "game/core/Initialization.h"
#include "game/creatures/AIBaseComponent.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Utility.h"
#include "game/world/ChunkSystem.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

std::unique_ptr<Engine::Random> random;

// Whether a creature of up to two cells' height fits round point: its chunk is loaded and no
// solid block stands in the cells it spans.
bool Fits(const ChunkSystem& chunks, Engine::Vec3 point) {
  const Engine::Int3 cell = WorldCell::Round(point);
  // The chunk is checked before GetBlock is asked for its cells.
  if (chunks.GetNearestChunk(cell) == nullptr) return false;
  // For a point in the cell at y 10 this looks at the cells at 9, 10 and 11; one solid block among
  // them is enough to refuse it.
  for (int dy = -1; dy <= 1; ++dy)
    if (!chunks.GetBlock(cell + Engine::Int3(0, dy, 0))->IsTransparent()) return false;
  return true;
}

}  // namespace

Engine::Random& CreatureSystem::Random() {
  if (!random) random = std::make_unique<Engine::Random>(0);
  return *random;
}

// Replaces the generator object, so a reference obtained earlier from Random() must not be used
// afterwards.
void CreatureSystem::ResetRandom(std::int32_t seed) { random = std::make_unique<Engine::Random>(seed); }

std::optional<Engine::Vec3> CreatureSystem::GetRandomPosition(Engine::Int3 playerPosition, Engine::Int2 range,
                                                              std::optional<float> height) const {
  const ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr) return std::nullopt;
  const GameManager* manager = GameManager::Instance();
  const bool inSight = manager && manager->creatureCanInSight;
  const Engine::Camera* camera = Engine::Camera::main();
  const Engine::Vec3 player(playerPosition);
  std::optional<Engine::Vec3> q;
  // The loop ends with the first point that stays set. A point in view is reset and costs one of
  // the tries, while a search that finds nothing ends the whole call at once.
  for (int attempt = 0; attempt < kViewTries && !q; ++attempt) {
    q = Utility::GetWorldRandomPosition(player, static_cast<float>(range.x), static_cast<float>(range.y), false,
                                        Random(), AIBaseComponent::BlockAt, chunks->Size.y);
    if (!q) return std::nullopt;
    q->y += 1;
    if (height) q->y = *height;
    // The view is tested with a box round the final point, after y has been changed, so flyers are
    // judged at their flying height.
    if (!inSight && camera && camera->GetFrustum().TestBox(Engine::Bounds(*q, Engine::Vec3(1)))) q.reset();
  }
  if (!q) return std::nullopt;
  const float d = glm::distance(player, *q);
  // The distance is three-dimensional and taken after y has changed. With the range 16 to 48, a
  // point 36 across and 48 up is 60 away and is refused.
  if (!(static_cast<float>(range.x) < d && d < static_cast<float>(range.y)) || !Fits(*chunks, *q)) return std::nullopt;
  return q;
}

Engine::Quat CreatureSystem::GetRandomRotation() {
  // The half-open turn from 0 to 2 pi covers each heading about the y axis.
  return glm::angleAxis(Random().Range(0, 2 * glm::pi<float>()), Engine::Vec3(0, 1, 0));
}

void CreatureSystem::Update() {
  if (!Initialization::InitCompleted()) return;
  const Engine::Int3 p = QubWorld::GetPlayerPosition();
  const Weather weather = QubWorld::Environment ? QubWorld::Environment->Weather : Weather::None;
  const float far = static_cast<float>(radius.y);
  for (CreatureConfig& config : configs) {
    // Despawn still runs for each kind, so creatures left behind go away although none are added.
    if (!spawning) {
      config.Despawn(far, Engine::Vec3(p));
      continue;
    }
    const std::optional<float> height =
        config.isFlying ? std::optional<float>(static_cast<float>(Consts::Value::AnimalFlyHeight)) : std::nullopt;
    config.OnUpdate(far, Engine::Vec3(p), weather, [this, p, height] { return GetRandomPosition(p, radius, height); },
                    GetRandomRotation);
  }
  spawned.Despawn(far, Engine::Vec3(p));
}

// The first kind with the id lends its template to spawned, which serves as a factory: its
// template and id change with each call, while its list collects creatures of different kinds.
AIBaseComponent* CreatureSystem::Spawn(std::uint32_t id, Engine::Vec3 position) {
  for (const CreatureConfig& config : configs) {
    if (config.creatureID != id) continue;
    spawned.creatureTemplate = config.creatureTemplate;
    spawned.creatureID = id;
    return spawned.Add(position, GetRandomRotation());
  }
  return nullptr;
}

std::vector<AIBaseComponent*> CreatureSystem::Creatures() const {
  std::vector<AIBaseComponent*> all;
  for (const CreatureConfig& config : configs)
    for (AIBaseComponent* creature : config.Live()) all.push_back(creature);
  for (AIBaseComponent* creature : spawned.Live()) all.push_back(creature);
  return all;
}

// Creatures() returns a copy of the lists, so Dead may affect the kinds' own lists without
// disturbing this loop. Health is brought to its minimum first, so Dead runs with it already
// there.
int CreatureSystem::KillAll() {
  int killed = 0;
  for (AIBaseComponent* creature : Creatures()) {
    PropertyComponent* property = creature->GetComponent<PropertyComponent>();
    if (property) property->health.SetValue(property->health.MinValue());
    creature->Dead();
    ++killed;
  }
  return killed;
}

}  // namespace Qub
