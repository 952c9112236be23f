#pragma once
// The console command `ads`: the gates, the pending reward and the reloads of the ads logic and
// the simulated network's state, on one line. `ads settle` waits until the network has reported
// everything asked of it and the main thread has taken it, then prints the same. `ads fail N` makes the network's next N loads
// fail, `ads reward` asks for a rewarded ad and waits until its reward ran on the main thread,
// `ads level N` sets the ads level, `ads remote KEY=VALUE...` applies remote values. Fails with
// "the ads are not started" while no ads manager lives. `debug [panel|fps]` toggles the debug
// panel and the frame counter and prints their state. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class AdsCommands {
public:
  // Registers `ads` and `debug` on the console for the life of the program.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
