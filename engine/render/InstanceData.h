#pragma once
// One copy of a mesh in an instanced draw: its placement, a colour that multiplies it, and the
// part of the texture it shows (offset xy, scale zw; (0, 0, 1, 1) for the whole mapping).

#include "engine/core/Math.h"

namespace Engine {

struct InstanceData {
  Mat4 objectToWorld{1};
  Color tint{1, 1, 1, 1};
  Vec4 uvRect{0, 0, 1, 1};
};

}  // namespace Engine
