#pragma once
// Console commands of the hand:
//   select SLOT     chooses the hotbar slot (0-8) the hand holds
//   hand            what the hand holds and how far the current dig has come
//   drops           the dropped items lying in the world
//   dig SECONDS     holds the Dig action for SECONDS of game time
//   put             holds the Put action until the hand takes its next turn (a use or a placement)
//   use             the same, refused unless a block is within reach
// dig, put and use return at once and print what the hand aims at, so the next commands run
// while the action is held. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class HandCommands {
public:
  // Registers the commands on the console; they find the hotbar and the player when they run.
  static void Register(Engine::Console& console);

  // The longest a put or use waits for the hand's turn, in seconds of game time.
  static constexpr double kTurnWait = 1;
};

}  // namespace Qub
