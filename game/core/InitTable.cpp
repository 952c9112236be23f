#include "game/core/InitTable.h"

#include "engine/log/Log.h"

namespace Qub {

Engine::Task<void> InitTable::Process() {
  Engine::Log::Debug("InitTable: no tables, world save or structures to load yet");
  co_return;
}

}  // namespace Qub
