#pragma once
// Console commands that need the application's modules rather than the generic console:
// `screenshot FILE`. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class AppCommands {
public:
  // Registers the commands on the console.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
