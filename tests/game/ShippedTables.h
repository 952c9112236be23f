#pragma once
// Loads the shipped tables once through the real loader from the built-in resources (never the
// network, whatever the environment says), for suites that read real block and item rows.

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/Block.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/tables/TableTypes.h"
#include "kit/Excel/TableCollection.h"

namespace Qub::Testing {

// Points a fresh table loader at the shipped tables, never the network. Main thread.
inline void UseShippedTableSources() {
  TableTypes::Register();
  Lumo::TableCollection::Reset();
  Lumo::TableSources sources = Lumo::TableSources::FindDefault();
  sources.netURL = "";
  Lumo::TableCollection::SetSources(sources);
}

// Runs the table loader's task on the shipped tables to its end (20 s at most); callers check
// TableCollection::InitCompleted(). Resets the clock and the scheduler first. Main thread.
inline void LoadShippedTables() {
  Engine::Time::Reset();
  Engine::Scheduler::Reset();
  UseShippedTableSources();
  Engine::Scheduler::Start(Lumo::TableCollection::Initialize(), "tables");
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Engine::Scheduler::ActiveCount() > 0 && std::chrono::steady_clock::now() < limit) {
    Engine::Time::BeginFrame(1.0f / 60.0f);
    Engine::Scheduler::RunNextFrame();
    Engine::Scheduler::RunEndOfFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Refills the block registry from the loaded tables, as start-up does; the returned rows back
// the registry and must outlive its use. Main thread, once LoadShippedTables has completed.
inline std::unique_ptr<LoadedBlockTables> FillBlockRegistryFromTables() {
  Block::ClearRegistry();
  auto tables = std::make_unique<LoadedBlockTables>(Lumo::TableCollection::Get<Table_Block>(),
                                                    Lumo::TableCollection::Get<Table_Item>());
  Block::FillRegistry(*tables);
  return tables;
}

}  // namespace Qub::Testing
