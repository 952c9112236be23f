#pragma once
// Small helpers the game shares. Those that need the world (random standing places) or the
// camera arrive with their subsystems.

#include <string_view>

#include "engine/core/Math.h"

namespace Qub {

class QubInput;

class Utility {
public:
  // The game's input actions, made on the first call and kept for the process. Main thread.
  static QubInput& Input();

  // The centre of the screen in pixels: integer halves of the current screen size. Read on
  // every call, so a resized window is followed. Main thread.
  static Engine::Int2 ScreenCenter();

  // Three comma-separated decimal integers, optionally in round brackets ("(1, -2, 3)" or
  // "1,-2,3"); parts after the third are ignored. Throws std::invalid_argument for fewer than
  // three parts or a part that is no integer, std::out_of_range for one too large. Pure.
  static Engine::Int3 ParseVector3Int(std::string_view text);
};

}  // namespace Qub
