#include "game/core/InitTable.h"

#include "engine/tasks/Awaitables.h"
#include "game/core/SaveDataManager.h"
#include "kit/Common/Utilities.h"

namespace Qub {

Engine::Task<void> InitTable::Process() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr) {
    Lumo::Utilities::Error("InitTable: the game scene has no SaveDataManager; no world is loaded");
    co_return;
  }
  save->Initialize();
  auto saveReady = Engine::WaitUntil([] {
    const SaveDataManager* manager = SaveDataManager::Instance();
    return manager == nullptr || manager->isInit;
  });
  co_await saveReady;
}

}  // namespace Qub
