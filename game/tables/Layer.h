#pragma once
// Render and physics layer numbers of scene objects.

namespace Qub {

struct Layer {
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;
  static constexpr int PostProcessing = 7;
  static constexpr int Player = 8;
  static constexpr int AI = 9;
  // The first-person hand and what it holds: drawn by the hand camera over the world, so it
  // never sinks into a wall the player stands against.
  static constexpr int Hand = 10;
};

}  // namespace Qub
