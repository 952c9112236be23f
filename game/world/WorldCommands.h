#pragma once
// Console commands of the loaded world, all through the chunk system:
//   getblock X Y Z     prints `getblock x=.. y=.. z=.. id=.. name=..`
//   setblock X Y Z ID  changes the block (rebuilding the chunk and its touched neighbours) and
//                      prints `setblock x=.. y=.. z=.. id=.. changed=true|false`
//   chunks             prints `chunks generated=.. loaded=.. pooled=.. building=..`
//   pick               the block under the screen centre within 5 units: `pick hit=true x=.. y=..
//                      z=.. id=.. name=.. face=..` (face: the normal of the face looked at), or
//                      `pick hit=false`
// Each fails when no world is loaded. Main thread only.

#include <cstdint>
#include <string>

#include "engine/console/Console.h"

namespace Qub {

class WorldCommands {
public:
  // How far `pick` reaches, as far as the hand does.
  static constexpr float kPickDistance = 5;

  // Registers the commands on the console; they reach the world when they run.
  static void Register(Engine::Console& console);

  // The block's name as the tables give its class (the block row's, else the item row's
  // BlockType), or "unknown".
  static std::string BlockName(uint32_t id);
};

}  // namespace Qub
