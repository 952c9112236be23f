/*
 * Builds the in-game screens as children of the UI's canvas in stacking order, a later one lying
 * over an earlier one, and hands the pause, fail and loading screens to the UI through its fields.
 */
#include "game/ui/GameMenus.h"

#include "engine/core/GameObject.h"
#include "game/ui/FailMenu.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MenuNavigator.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/NoInternetWindow.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/ReadOnlyNotice.h"
#include "game/ui/UI.h"
#include "game/ui/WakeUpUI.h"

namespace Qub {

void GameMenus::Create(UI& ui) {
  Engine::Transform* canvas = ui.transform();
  ui.pauseMenu = PauseMenu::Create(canvas);
  ui.failMenu = FailMenu::Create(canvas);
  MissionMenu::Create(canvas);
  WakeUpUI::Create(canvas);
  ReadOnlyNotice::Create(canvas);
  NoInternetWindow::Create(canvas);
  // Last, so it lies over every other screen while the world loads.
  ui.loadingScreen = LoadingScreen::Create(canvas);
  ui.gameObject()->AddComponent<MenuNavigator>();
}

}  // namespace Qub
