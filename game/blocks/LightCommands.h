#pragma once
// Console command of the block light: `lightmap FILE` builds the light colour table from the
// current settings, writes it as a 16 x 16 PNG (sky level upwards, block level rightwards) and
// prints `lightmap file=... width=16 height=16`. Needs no world and no renderer. Main thread.

#include "engine/console/Console.h"

namespace Qub {

class LightCommands {
public:
  // Registers the command on the console.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
