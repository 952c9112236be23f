#pragma once
// Console commands of the world save: `save` (writes the world now and prints
// `save file=... bytes=... ms=...`) and `world` (prints the loaded world's name, seed and file).
// Both fail when no world is loaded. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class SaveCommands {
public:
  // Registers the commands on the console; they reach the save manager when they run.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
