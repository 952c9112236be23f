#include "game/core/InitSystem.h"

#include "engine/log/Log.h"
#include "game/core/GameManager.h"

namespace Qub {

Engine::Task<void> InitSystem::Process() {
  if (GameManager* manager = GameManager::Instance()) manager->Initialize();
  co_await Engine::NextFrame();
  Engine::Log::Debug("InitSystem: no world, bag or UI managers to initialize yet");
}

}  // namespace Qub
