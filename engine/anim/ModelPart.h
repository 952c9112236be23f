#pragma once
// One box of a cuboid model and how it hangs in its model: parts form a tree, each turning
// about its own pivot inside its parent's space. Plain data. Pure.

#include <array>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

struct ModelPart {
  // Face order of faceTiles: +x, -x, +y, -y, +z (the model's front), -z.
  enum Face { Right, Left, Top, Bottom, Front, Back, FaceCount };

  std::string name;
  // The index of the parent part in the model's list, -1 for a root part. Parents come first.
  int parent = -1;
  // Where the part turns, in its parent's space (the model's for a root part), in block units.
  Vec3 pivot{0, 0, 0};
  // The box's size, and its centre from the pivot before the part turns.
  Vec3 size{1, 1, 1};
  Vec3 offset{0, 0, 0};
  // The rest turn about the pivot, Euler degrees applied z, then x, then y.
  Vec3 rotation{0, 0, 0};
  // Tile [column, row] of the model's texture per face; a face without one shows the part's
  // colour alone.
  std::array<std::optional<Int2>, FaceCount> faceTiles{};
  Color color{1, 1, 1, 1};
  // Glowing parts keep their full colour at night (a flame, a fire behind a grate).
  bool glow = false;
};

}  // namespace Engine
