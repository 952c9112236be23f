#include "game/core/WaitChunkLoad.h"

#include "engine/log/Log.h"

namespace Qub {

Engine::Task<void> WaitChunkLoad::Process() {
  Engine::Log::Debug("WaitChunkLoad: no chunk system to wait for yet");
  co_return;
}

}  // namespace Qub
