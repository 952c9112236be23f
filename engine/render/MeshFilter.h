#pragma once
// Holds the mesh that the object's MeshRenderer draws. Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshFilter : public Component {
public:
  // The mesh, shared with whoever else holds it; empty when none.
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
  void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

private:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
