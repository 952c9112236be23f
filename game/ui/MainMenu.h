#pragma once
// The menu scene's first screen: the game's name over the turning landscape, and the way on
// to the world list, the settings and out of the game. The menu-scene screens show one at a
// time; each knows the ones it leads to. While the menu scene is there, the forced
// interstitial ads are stopped. While the device has no network a notice says so at the top,
// without stopping anything. Main thread only.

#include "engine/core/Handle.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Transform;
}

namespace Qub {

class NoInternetWindow;

class MainMenu : public UIBase {
public:
  Engine::Handle<UIBase> fileMenu, settingsMenu;
  // Over every screen of the menu scene; set by the scene.
  Engine::Handle<Qub::NoInternetWindow> NoInternetWindow;

  // Builds the screen under parent (the menu scene's canvas), which owns it.
  static MainMenu* Create(Engine::Transform* parent);

  // Reloads the menu scene.
  void ReloadScene();
  // Hides this screen and shows `next`.
  void Open(UIBase* next);

protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Qub
