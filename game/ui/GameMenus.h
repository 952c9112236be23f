#pragma once
// The game scene's menus and screens beyond the play screen, built under the UI object and
// given to the UI: the loading screen, the pause, fail, mission and wake-up menus, the
// no-internet notice and the keyboard and gamepad navigator. Main thread only.

namespace Engine {
class Transform;
}

namespace Qub {

class UI;

class GameMenus {
public:
  static void Create(UI& ui);
};

}  // namespace Qub
