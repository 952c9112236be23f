/*
 * Keeps the population of one kind of creature as a list of handles and tops it up in passes.
 * OnUpdate returns early while the kind rests or lives outside its time of day; otherwise it drops
 * lost creatures through Despawn and, if the count no longer matches lastExistCount, calls Add
 * until a newly drawn target is met. lastExistCount ties the frames together: it holds what the
 * last pass achieved, and 0 means that a pass is still due.
 */
#include "game/creatures/CreatureConfig.h"

#include <algorithm>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/blocks/EffectSystem.h"
#include "game/creatures/AIBaseComponent.h"
#include "game/creatures/CreatureSystem.h"
#include "game/tables/Table_Creature.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/TableCollection.h"

namespace {

constexpr auto CreatureConfigLog = Lumo::GameLog("CreatureConfig", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

// Handles may outlast their creatures, so each is resolved and dead ones are left out. The raw
// pointers returned are meant for use at once, not for keeping.
std::vector<AIBaseComponent*> CreatureConfig::Live() const {
  std::vector<AIBaseComponent*> live;
  for (const auto& creature : exists)
    if (AIBaseComponent* alive = creature.Get(); alive && !alive->IsDead()) live.push_back(alive);
  return live;
}

// Only a creature with an AIBaseComponent enters exists; an empty template and a failed copy end
// in the same error and null.
AIBaseComponent* CreatureConfig::Add(Engine::Vec3 position, Engine::Quat rotation) {
  Engine::GameObject* made = creatureTemplate ? Engine::Instantiate(creatureTemplate, position, rotation) : nullptr;
  AIBaseComponent* creature = made ? made->GetComponent<AIBaseComponent>() : nullptr;
  if (creature == nullptr) {
    CreatureConfigLog.Error("the template of creature " + std::to_string(creatureID) +
                            " makes no creature");
    return nullptr;
  }
  exists.emplace_back(creature);
  return creature;
}

void CreatureConfig::OnUpdate(float radius, Engine::Vec3 playerPosition, Weather weather,
                              const GetPosition& getPosition, const GetRotation& getRotation) {
  if (isCreating) return;
  // While the kind rests, neither the time-of-day check nor Despawn runs.
  if (sleep > 0) {
    sleep -= Engine::Time::deltaTime();
    return;
  }
  // All flags in condition must be set in weather, not just one of them; 0 skips the test.
  if (condition > 0 && (condition & static_cast<std::int32_t>(weather)) != condition) {
    Clear();
    return;
  }
  Despawn(radius, playerPosition);
  const auto size = static_cast<std::int32_t>(exists.size());
  // Despawn has just refreshed the list, so a loss shows here as a smaller size. After Clear the
  // old target stays, the sizes differ, and a pass starts when the kind's time returns.
  if (lastExistCount != 0 && lastExistCount == size) return;

  isCreating = true;
  const auto table = Lumo::TableCollection::Get<Table_Creature>();
  const Table_Creature::CreatureConfig* row = table ? table->OnGetCreatureConfig(creatureID) : nullptr;
  if (row == nullptr || row->Spawn.size() < 2) {
    CreatureConfigLog.Error("creature " + std::to_string(creatureID) +
                            " has no Spawn pair in the creature table");
    isCreating = false;
    // The rest also keeps this error from being logged on every frame.
    sleep = kRestTime;
    return;
  }
  const int a = CreatureSystem::Random().Next(row->Spawn[0], row->Spawn[1] + 1);
  // The target never lies below the present population, so a pass adds creatures but removes none.
  lastExistCount = std::max(size, a);
  // With size 2 and a drawn 4, i = 2 succeeds; if i = 3 then fails, the target drops to 3 and i
  // steps back to 2, so the loop ends at i = 3 with three creatures.
  for (std::int32_t i = size; i < lastExistCount; ++i) {
    const std::optional<Engine::Vec3> position = getPosition();
    // A failed search lowers the target instead of being tried again.
    if (!position || Add(*position, getRotation()) == nullptr) --lastExistCount, --i;
  }
  isCreating = false;
  if (lastExistCount != 0) return;
  // The old value is compared: passes one to four see 0 to 3 and go on, the fifth sees 4 and
  // rests.
  if (loopTime++ > kForgivenPasses) sleep = kRestTime;
}

void CreatureConfig::Despawn(float radius, Engine::Vec3 playerPosition) {
  const ChunkSystem* chunks = QubWorld::Entity;
  std::vector<Engine::Handle<AIBaseComponent>> kept;
  for (const auto& handle : exists) {
    AIBaseComponent* creature = handle.Get();
    if (creature == nullptr || creature->IsDead()) continue;
    const Engine::Vec3 at = creature->transform()->position();
    // A creature on a chunk that went away has nothing under it to stand on.
    const bool unloaded = chunks && chunks->GetNearestChunk(WorldCell::Round(at)) == nullptr;
    if (glm::distance(at, playerPosition) > radius || unloaded) Engine::Destroy(creature->gameObject());
    else kept.push_back(handle);
  }
  // The list is rebuilt rather than erased from, so nothing is removed while the loop walks it.
  exists = std::move(kept);
}

void CreatureConfig::Clear() {
  EffectSystem* effects = EffectSystem::Instance();
  for (const auto& handle : exists) {
    AIBaseComponent* creature = handle.Get();
    if (creature == nullptr) continue;
    if (effects) effects->PlayExplodeEffect(creature->transform()->position());
    Engine::Destroy(creature->gameObject());
  }
  exists.clear();
}

}  // namespace Qub

