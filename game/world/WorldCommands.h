#pragma once
// Console commands of the loaded world, all through the chunk system:
//   getblock X Y Z     prints `getblock x=.. y=.. z=.. id=.. name=..`
//   setblock X Y Z ID|NAME
//                      changes the block (rebuilding the chunk and its touched neighbours) and
//                      prints `setblock x=.. y=.. z=.. id=.. changed=true|false`; NAME is a
//                      block's name as `blocks` lists it, in any case
//   blocks             prints `blocks id=.. name=..` for every block id with a name, then
//                      `blocks count=..`
//   chunks             prints `chunks generated=.. loaded=.. pooled=.. building=..`
//   pick               the block under the screen centre within 5 units: `pick hit=true x=.. y=..
//                      z=.. id=.. name=.. face=.. class=..` (face: the normal of the face looked
//                      at; class: the block's behaviour class), or `pick hit=false`
// Each fails when no world is loaded. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
  // The block id (0..255) whose BlockName is name, ignoring case; empty when none is.
  static std::optional<uint32_t> BlockId(std::string_view name);
};

}  // namespace Qub
