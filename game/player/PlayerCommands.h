#pragma once
// Console commands of the player:
//   tp X Y Z              moves the player to a point, at rest
//   look YAW PITCH        turns the view (degrees; pitch below the horizon)
//   player                position, cell, chunk, view, vital values, mode, water, ground, velocity
//   mode survival|creative|spectator   sets the world's mode
//   press ACTION SECONDS  holds the virtual control bound to a button action of the "Player" map
//   move X Y SECONDS      holds the Move action at (X, Y) (a virtual stick)
//   damage N              hurts the player by N points (before armour)
// press and move return at once and let go after SECONDS of game time, so the next commands run
// while the control is held. Each prints one line starting with its name and fails when the
// scene has no player. Main thread only.

#include "engine/console/Console.h"
#include "engine/core/Math.h"

#include <string>

namespace Qub {

class PlayerCommands {
public:
  // Registers the commands on the console; they find the player when they run.
  static void Register(Engine::Console& console);

  // A cell or chunk as the commands print it: "x,y,z".
  static std::string CellText(Engine::Int3 cell);
};

}  // namespace Qub
