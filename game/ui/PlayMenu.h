#pragma once
// The play screen: the crosshair and the HUD bars for the player's health, hunger, oxygen and
// armour (oxygen shows only while it is short, armour only while something is worn), and on a
// touch screen the on-screen controls: a move stick on the left, the right half of the screen
// as the look stick (tap to put, hold to dig), and jump, run, bag and pause buttons. Built in
// code by Create; Initialize binds the bars to the player's values. Main thread only.

#include "engine/core/Handle.h"
#include "game/ui/ProgressBarElement.h"
#include "game/ui/QubScreenStick.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Transform;
}

namespace Qub {

class PlayMenu : public UIBase {
public:
  // Whether the game scene shows the touch controls (--touch, or a touch-screen device).
  static inline bool touchControls = false;

  Engine::Handle<ProgressBarElement> healthBar, hungryBar, oxygenBar, armBar;
  // Empty without touch controls.
  Engine::Handle<QubScreenStick> moveStick, lookStick;

  // Builds the screen under parent (the UI's canvas), which owns it.
  static PlayMenu* Create(Engine::Transform* parent);

  void Initialize() override;
};

}  // namespace Qub
