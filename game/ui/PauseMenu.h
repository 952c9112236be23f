#pragma once
// The pause menu of the game scene: the walking, running and camera speed multipliers as
// sliders (applied at once, stored in the settings when the menu hides), the world's mode,
// the missions screen, and the way back to the menu scene (the world saved first). Opened by
// the Pause action and when the window loses the focus. Main thread only.

#include "engine/core/Handle.h"
#include "game/ui/MenuBase.h"

namespace Engine {
class Dropdown;
class Slider;
class Transform;
}  // namespace Engine

namespace Qub {

class PauseMenu : public MenuBase {
public:
  Engine::Handle<Engine::Slider> WalkSlider, RunSlider, CameraSlider;
  Engine::Handle<Engine::Dropdown> modeField;

  static PauseMenu* Create(Engine::Transform* parent);

  // Saves the world and loads the scene before this one (the menu).
  void ReloadTheScene();

protected:
  void OnShow() override;
  void OnHide() override;

private:
  // Shown since it last hid: only then is there anything to store.
  bool shown = false;
};

}  // namespace Qub
