#pragma once
// The missions screen of the game scene: a panel over the world, closed by its button, Escape
// or the gamepad's east button. There are no missions yet, and the panel says so. Main thread
// only.

#include "game/ui/MenuBase.h"

namespace Engine {
class Transform;
}

namespace Qub {

class MissionMenu : public MenuBase {
public:
  static MissionMenu* Create(Engine::Transform* parent);

};

}  // namespace Qub
