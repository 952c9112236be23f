#pragma once
// Console commands of the bag menu, driving it through its own gestures:
//   open bag|box X Y Z|table X Y Z|smelter X Y Z   shows the menu (with a block's panel)
//   close                                          hides it
//   slot AREA INDEX                                what a slot of a shown area holds
//   tapslot AREA INDEX                             presses and lets go of a slot
//   holdslot AREA INDEX SECONDS                    holds a slot down
//   slide AREA INDEX DX                            holds a slot until the split bar opens,
//                                                  slides DX canvas units, lets go
//   craft                                          presses the crafting output
// AREA is hotbar, bag, equipment, combine, table, output, box, raw, fuel or product. Main
// thread only.

#include "engine/console/Console.h"

namespace Qub {

class BagMenuCommands {
public:
  // Registers the commands on the console; they find the menu when they run.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
