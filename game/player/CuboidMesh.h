#pragma once
// A mesh of coloured boxes, for simple figures and overlays: each box has its own colour and
// flat normals, one sub-mesh in all. Main thread (meshes upload there).

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class Mesh;
}

namespace Qub {

class CuboidMesh {
public:
  struct Box {
    Engine::Vec3 center;
    Engine::Vec3 size;
    Engine::Color color;
  };

  // One mesh holding every box; owned by the caller.
  static std::shared_ptr<Engine::Mesh> Build(const std::vector<Box>& boxes);
};

}  // namespace Qub
