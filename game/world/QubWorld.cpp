/*
 * Brings up the world's shared state from the loaded save and clears it when the world object
 * goes. Initialize reads the seed first because the random generators and the noise offset are
 * reset from it, then starts the chunk system ahead of the environment. The systems are published
 * through static pointers, so callbacks set here look them up when they run instead of holding on
 * to one world.
 */
#include "game/world/QubWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/blocks/Block.h"
#include "game/core/SaveDataManager.h"
#include "game/creatures/CreatureSystem.h"
#include "game/world/ChunkMaterials.h"
#include "game/world/ChunkSystem.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/WorldCell.h"
#include "game/world/biome/NormalBiome.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto QubWorldInitializeLog =
    Lumo::GameLog("QubWorld.Initialize", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

void QubWorld::Initialize() {
  if (const SaveDataManager* save = SaveDataManager::Instance(); save && save->isInit)
    Seed = save->saveAllData.worldInfo.seed;
  else
    QubWorldInitializeLog.Error("no world save is loaded; the seed stays " + std::to_string(Seed));
  Entity = gameObject()->GetComponentInChildren<ChunkSystem>(true);
  Environment = gameObject()->GetComponentInChildren<EnvironmentSystem>(true);
  Creature = gameObject()->GetComponentInChildren<CreatureSystem>(true);
  CreatureSystem::ResetRandom(Seed);
  // Derived anew from this world's seed at first use (reset again after the light table, as
  // the start-up order has it).
  NormalBiome::ResetOffset(Seed);
  ChunkMaterials::PublishLightColors();
  NormalBiome::ResetOffset(Seed);
  // Must come before Entity->Initialize below: that starts the generation that draws from Random,
  // and replacing the generator later would pull it away from under a running thread.
  ResetRandom(Seed);
  // The world is looked up at each query, so the callback stays valid after this object is gone
  // and then answers false.
  Block::SetCreativeQuery([] {
    const QubWorld* world = Instance();
    return world != nullptr && world->Mode.Value() == WorldMode::Creative;
  });

  if (Entity)
    Entity->Initialize();  // starts its generator too
  else
    QubWorldInitializeLog.Error("the world object has no ChunkSystem child");
  if (Environment) {
    // Set before Environment->Initialize, whose first light changes already need it. Entity is
    // read at call time, so a call after OnDestroy does nothing.
    Environment->SetChunkRebuild([](bool restart) {
      if (Entity) Entity->UpdateAllChunks(restart);
    });
    Environment->Initialize();
  } else {
    QubWorldInitializeLog.Error("the world object has no EnvironmentSystem child");
  }
}

Engine::Int3 QubWorld::GetPlayerPosition() {
  const Engine::Camera* camera = Engine::Camera::main();
  return camera ? WorldCell::Round(camera->transform()->position()) : Engine::Int3(0);
}

void QubWorld::OnDestroy() {
  // A world object that is not the registered one leaves the pointers alone, since they belong to
  // the registered world.
  if (IsRegistered()) {
    Entity = nullptr;
    Environment = nullptr;
    Creature = nullptr;
  }
  Singleton<QubWorld>::OnDestroy();
}

}  // namespace Qub
