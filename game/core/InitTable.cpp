#include "game/core/InitTable.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/core/SaveDataManager.h"
#include "game/core/StartupWait.h"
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
  const bool ready = co_await StartupWait::Until([] {
    const SaveDataManager* manager = SaveDataManager::Instance();
    return (manager == nullptr || manager->isInit) && Lumo::TableCollection::InitCompleted();
  });
  if (!ready) {
    Lumo::Utilities::Error(fmt::format("InitTable: {} not ready after {} s; the game cannot start",
                                       Lumo::TableCollection::InitCompleted() ? "the world save is" : "the tables are",
                                       StartupWait::Limit.count()));
    Engine::Application::Quit(Engine::Application::FatalExitCode);
    co_return;
  }
  // Before any thread that reads blocks (generation, meshing) starts.
  LoadedBlockTables::FillBlockRegistry();
}

}  // namespace Qub
