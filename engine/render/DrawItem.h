#pragma once
// One sub-mesh to draw with one material at one placement. The pointers need only live for the
// render call that receives the item.

#include "engine/core/Math.h"

namespace Engine {

class Mesh;
class Material;

struct DrawItem {
  Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  Mat4 objectToWorld{1};
};

}  // namespace Engine
