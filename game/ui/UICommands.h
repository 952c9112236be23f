#pragma once
// The `ui` console command, for tests: without arguments it lists the registered screens (one
// `screen name=.. shown=.. menu=..` line each, then `ui count=N inui=..`); with a screen point
// `ui X Y` (pixels from the lower-left corner) it names the element a pointer there would hit,
// by its path from the canvas, and the screen it belongs to. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class UICommands {
public:
  // Registers the command on the console; it finds the UI when it runs.
  static void Register(Engine::Console& console);
};

}  // namespace Qub
