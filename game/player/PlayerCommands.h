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

#include <optional>
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"

namespace Qub {

class PlayerCommands {
public:
  // Registers the commands on the console; they find the player when they run.
  static void Register(Engine::Console& console);

  // A cell or chunk as the commands print it: "x,y,z".
  static std::string CellText(Engine::Int3 cell);

  // The path of the first button control bound to the named button action of the "Player"
  // map, and the action's own name; none when the map has no such action or control.
  struct BoundControl {
    std::string action;
    std::string path;
  };
  static std::optional<BoundControl> ButtonOf(std::string_view actionName);
  // The word at index as a hold's length: 0 to an hour of game time, else the command fails.
  static double HoldSeconds(const Engine::ConsoleArgs& args, std::size_t index);
  // Holds the virtual control at path down for seconds of game time, then lets it go.
  static Engine::Task<void> HoldButton(std::string path, double seconds);
};

}  // namespace Qub
