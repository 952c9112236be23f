#pragma once
// Console commands of the bag: `give ID COUNT` adds items as a pickup would, and `inventory`
// lists the filled slots (one line each, area, slot, id, name, count and a tool's wear), then
// their count. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class BagCommands {
public:
  // Registers the commands on the console; they find the bag when they run.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
