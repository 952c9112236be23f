#pragma once
// Console commands of the player: `tp X Y Z` (moves the player there), `look YAW PITCH` (turns
// the view; degrees, pitch down from the horizon) and `player` (prints the position, its cell,
// its chunk and the view). Each prints one line starting with its name and fails when the scene
// has no player. Main thread only.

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
