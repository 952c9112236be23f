#include "game/core/InitTable.h"

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/core/SaveDataManager.h"
#include "game/tables/TableTypes.h"
#include "game/world/structure/ReadStructData.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {

Engine::Task<void> InitTable::Process() {
  // The tables load on their own (off the main thread) while the save is read.
  TableTypes::Register();
  Engine::Scheduler::Start(Lumo::TableCollection::Initialize(), "TableCollection.Initialize");

  if (SaveDataManager* save = SaveDataManager::Instance()) {
    save->Initialize();
  } else {
    Lumo::Utilities::Error("InitTable: the game scene has no SaveDataManager; no world is loaded");
  }
  // Registers the structures before it first waits, so they are there before the world starts.
  Engine::Scheduler::Start(ReadStructData::ReadData(), "ReadStructData.ReadData");
  auto ready = Engine::WaitUntil([] {
    const SaveDataManager* manager = SaveDataManager::Instance();
    return (manager == nullptr || manager->isInit) && Lumo::TableCollection::InitCompleted();
  });
  co_await ready;
  // Before any thread that reads blocks (generation, meshing) starts.
  LoadedBlockTables::FillBlockRegistry();
}

}  // namespace Qub
