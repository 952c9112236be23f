#pragma once
// The console's own commands: help, echo, wait (frames, seconds, init), log and quit. What they
// need of the application comes in as hooks. Main thread only.

#include "engine/console/Console.h"

#include <functional>
#include <string>

namespace Engine {

struct ConsoleBuiltinHooks {
  // Ends the process with the exit code at the end of the frame.
  std::function<void(int code)> quit;
  // True once the game has finished starting up (`wait init`).
  std::function<bool()> initCompleted;
  // Why no start-up can complete (e.g. "no world is loaded"), or empty while one has completed
  // or is on its way: `wait init` then fails at once with this reason instead of waiting.
  std::function<std::string()> initUnavailable;
  // How many builds of the shown world are still running (`wait built` waits for 0); null
  // when the program builds nothing.
  std::function<int()> buildsRunning;
};

class ConsoleBuiltins {
public:
  // Real seconds `wait init` and `wait built` wait when no time-out is given.
  static constexpr double kDefaultInitTimeout = 120.0;

  // Registers the built-in commands on the console; the hooks are copied.
  static void Register(Console& console, ConsoleBuiltinHooks hooks);
};

}  // namespace Engine
