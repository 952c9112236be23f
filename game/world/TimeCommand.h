#pragma once
// The console command `time day|night|dusk|dawn`: jumps the day-night cycle to the start of
// that phase; without an argument it only reports. Prints `time phase=... light=..`.
// The environment registers it while it lives. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class EnvironmentSystem;

class TimeCommand {
public:
  // Registers `time` on the console, driving environment, which must stay alive until it
  // calls Unregister.
  static void Register(Engine::Console& console, EnvironmentSystem& environment);
  // Removes `time` when environment is the one it drives (a newer environment keeps it).
  static void Unregister(Engine::Console& console, const EnvironmentSystem& environment);
};

}  // namespace Qub
