#pragma once
// One sub-mesh to draw with one material at one placement, or at many in one instanced draw
// when instances is not empty (objectToWorld is then unused, and the material's shader must
// read the instance streams, as "Qub/Model" does). The pointers need only live for the render
// call that receives the item.

#include <span>

#include "engine/core/Math.h"
#include "engine/render/InstanceData.h"

namespace Engine {

class Mesh;
class Material;

struct DrawItem {
  DrawItem() = default;
  DrawItem(Mesh* mesh_, int subMesh_, const Material* material_, const Mat4& objectToWorld_,
           std::span<const InstanceData> instances_ = {})
      : mesh(mesh_), subMesh(subMesh_), material(material_), objectToWorld(objectToWorld_), instances(instances_) {}

  Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  Mat4 objectToWorld{1};
  std::span<const InstanceData> instances;
};

}  // namespace Engine
