#pragma once
// Console commands that touch the screen with virtual fingers, for tests and scripts:
// `touch down|move|up X Y [FINGER]` and `tap X Y`. Points are pixels of the drawn picture
// from its lower-left corner (the 1920 x 1080 reference screen in headless runs). Each command
// waits one frame, so its finger has been routed to the UI and seen by the game when it prints,
// and reports whether the finger is over the UI. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class TouchCommands {
public:
  // The finger `tap` uses, apart from those `touch` is given.
  static constexpr int kTapFinger = 1000;

  // Registers the commands on the console.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
