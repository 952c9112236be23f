#pragma once
// Console command `worlds` over the world list of the data folder (WorldList):
//   worlds                       one `world name=.. file=.. state=.. seed=.. size=.. date=..` line
//                                per world, newest first, then `worlds count=N`
//   worlds new NAME [SEED]       a new world (a random seed when none is given)
//   worlds rename FILE NAME      worlds copy FILE      worlds delete FILE (into the trash)
//   worlds trash                 one `trashed id=.. file=.. deleted=.. days-left=..` line each,
//                                then `worlds count=N`
//   worlds restore ID            worlds export FILE ZIP      worlds import ZIP
// The operations print `worlds action=.. file=..`; a refusal changes nothing. Main thread.

#include "engine/console/Console.h"

namespace Qub {

class WorldListCommands {
public:
  static void Register(Engine::Console& console);
};

}  // namespace Qub
