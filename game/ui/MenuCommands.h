#pragma once
// Console commands of the screens, for players and tests alike:
//   menu                 `menu screens=A,B`: the class names of the screens shown, in tree order
//   click TEXT [N]       clicks the Nth (1 by default) shown, clickable button whose label reads
//                        TEXT, as a pointer would; prints `click text=.. screen=..`
//   revive ads|plain     the fail screen's revives: after a rewarded ad with the bag kept, or
//                        at once with the bag lost; prints `revive mode=..`
//   missions             `mission text=.. id=.. have=.. need=.. done=..` per mission, then
//                        `missions count=N`
// Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class MenuCommands {
public:
  static void Register(Engine::Console& console);
};

}  // namespace Qub
