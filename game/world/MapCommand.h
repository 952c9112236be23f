#pragma once
// The console command `map FILE [RADIUS]`: writes a top-down PNG of the terrain around the
// player (or the saved player position when no player exists yet), RADIUS blocks each way
// (default 256), and prints `map file=... width=.. height=..`. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class MapCommand {
public:
  // Registers `map` on the console.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
