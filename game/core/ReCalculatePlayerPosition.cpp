#include "game/core/ReCalculatePlayerPosition.h"

#include "engine/log/Log.h"

namespace Qub {

Engine::Task<void> ReCalculatePlayerPosition::Process() {
  Engine::Log::Debug("ReCalculatePlayerPosition: no world to place the player in yet");
  co_return;
}

}  // namespace Qub
