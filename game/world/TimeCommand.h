#pragma once
// The console command `time day|night|dusk|dawn`: jumps the day-night cycle to the start of
// that phase; without an argument it only reports. Prints `time phase=... light=..`, or fails
// with "no world is loaded" while no environment lives. Main thread only.

#include "engine/console/Console.h"

namespace Qub {

class EnvironmentSystem;

class TimeCommand {
public:
  // Registers `time` on the console for the life of the program.
  static void Register(Engine::Console& console);
  // Makes `time` drive environment (the newest one wins) until it is destroyed.
  static void Drive(EnvironmentSystem& environment);
};

}  // namespace Qub
