#pragma once
// Console commands of the creatures:
//   spawn ID X Y Z     makes a creature of the kind with that creature id at a point (kept apart
//                      from the kinds' numbers); the point's chunk must be loaded
//   creatures          one line per creature: id, kind, position, health and what it does
//   kill all           every creature dies and drops what it carries
//   spawning on|off    whether the kinds are spawned round the player
// Each prints one line starting with its name (the listing a line per creature and a count) and
// fails when no world is loaded. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class CreatureCommands {
public:
  // Registers the commands on the console; they find the creature system when they run.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
