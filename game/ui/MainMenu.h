#pragma once
// The menu scene's first screen: the game's name over the turning landscape, and the way on
// to the world list, the settings and out of the game. The menu-scene screens show one at a
// time; each knows the ones it leads to. While the menu scene is there, the forced
// interstitial ads are stopped. Main thread only.

#include "engine/core/Handle.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Transform;
}

namespace Qub {

class MainMenu : public UIBase {
public:
  Engine::Handle<UIBase> fileMenu, settingsMenu;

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
