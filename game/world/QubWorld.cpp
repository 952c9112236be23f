#include "game/world/QubWorld.h"

#include "engine/core/GameObject.h"
#include "game/core/SaveDataManager.h"
#include "game/world/ChunkMaterials.h"
#include "game/world/EnvironmentSystem.h"
#include "kit/Common/Utilities.h"

namespace Qub {

void QubWorld::Initialize() {
  if (const SaveDataManager* save = SaveDataManager::Instance(); save && save->isInit)
    Seed = save->saveAllData.worldInfo.seed;
  else
    Lumo::Utilities::Error("QubWorld.Initialize: no world save is loaded; the seed stays " + std::to_string(Seed));
  Environment = gameObject()->GetComponentInChildren<EnvironmentSystem>(true);
  ChunkMaterials::PublishLightColors();
  ResetRandom(Seed);
  if (Environment)
    Environment->Initialize();
  else
    Lumo::Utilities::Error("QubWorld.Initialize: the world object has no EnvironmentSystem child");
}

void QubWorld::OnDestroy() {
  if (IsRegistered()) Environment = nullptr;
  Singleton<QubWorld>::OnDestroy();
}

}  // namespace Qub
