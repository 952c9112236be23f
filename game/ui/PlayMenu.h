#pragma once
// The play screen: the crosshair and the HUD bars for the player's health, hunger, oxygen and
// armour (oxygen shows only while it is short, armour only while something is worn). Built in
// code by Create; Initialize binds the bars to the player's values. Main thread only.

#include "engine/core/Handle.h"
#include "game/ui/ProgressBarElement.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Transform;
}

namespace Qub {

class PlayMenu : public UIBase {
public:
  Engine::Handle<ProgressBarElement> healthBar, hungryBar, oxygenBar, armBar;

  // Builds the screen under parent (the UI's canvas), which owns it.
  static PlayMenu* Create(Engine::Transform* parent);

  void Initialize() override;
};

}  // namespace Qub
