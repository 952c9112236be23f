#pragma once
// Small helpers the game shares. Those that need the camera arrive with their subsystems.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class Random;
}

namespace Qub {

class Block;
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

  // The block at a cell (never null), as the world answers it.
  using BlockAt = std::function<const Block*(Engine::Int3)>;
  // Attempts of GetWorldRandomPosition before it gives up on landing in water.
  static constexpr int kStandingPlaceTries = 10;
  // A random standing place near center: a point drawn on a sphere of radius minRadius to
  // maxRadius round center and flattened onto its height, then moved down through open cells to
  // the first solid one and stood on it, or up out of solid cells to the first open one. x and
  // z are the drawn values, y the cell's height. Nothing when the scan leaves the world
  // (below 0 or above height) or, unless canInWater, when every try lands in water.
  // Main thread (it draws from random).
  static std::optional<Engine::Vec3> GetWorldRandomPosition(Engine::Vec3 center, float minRadius, float maxRadius,
                                                            bool canInWater, Engine::Random& random,
                                                            const BlockAt& blockAt, int height);
};

}  // namespace Qub
