#pragma once
// Console commands of the hand: `select SLOT` chooses the hotbar slot (0-8) the hand holds,
// `hand` prints what it holds and how far the current dig has come, and `drops` lists the
// dropped items lying in the world. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class HandCommands {
public:
  // Registers the commands on the console; they find the hotbar and the player when they run.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
