/*
 * Brings up the game manager, world, bag and UI in turn. One without an instance is skipped, but
 * the frame after it is still waited for.
 */
#include "game/core/InitSystem.h"

#include "game/core/GameManager.h"
#include "game/ui/BagSystem.h"
#include "game/ui/UI.h"
#include "game/world/QubWorld.h"

namespace Qub {

Engine::Task<void> InitSystem::Process() {
  if (GameManager* manager = GameManager::Instance()) manager->Initialize();
  co_await Engine::NextFrame();
  if (QubWorld* world = QubWorld::Instance()) world->Initialize();
  co_await Engine::NextFrame();
  if (BagSystem* bag = BagSystem::Instance()) bag->Initialize();
  co_await Engine::NextFrame();
  if (UI* ui = UI::Instance()) ui->Initialize();
  co_await Engine::NextFrame();
}

}  // namespace Qub
