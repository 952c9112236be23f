#pragma once
// Copies of meshes gathered for instanced drawing: each frame the animation phase clears the
// batches and adds every model part and particle it wants drawn; the cameras then draw each
// batch (one mesh, sub-mesh, material and layer) in one instanced draw. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/InstanceData.h"

namespace Engine {

class Material;
class Mesh;

class InstanceBatches {
public:
  // Empties every batch (keeping their storage for the next frame).
  static void Clear();
  // Adds one copy; the batch holds the mesh and material until the next Clear.
  static void Add(const std::shared_ptr<Mesh>& mesh, int subMesh, const std::shared_ptr<Material>& material,
                  int layer, const InstanceData& instance);
  // Appends one instanced item per non-empty batch on a layer in cullingMask; the items point
  // into the batches, which stay valid until the next Clear or Add.
  static void Collect(unsigned cullingMask, std::vector<DrawItem>& items);
  // Copies added since the last Clear.
  static int Count();

private:
  struct Batch {
    std::shared_ptr<Mesh> mesh;
    int subMesh = 0;
    std::shared_ptr<Material> material;
    int layer = 0;
    std::vector<InstanceData> instances;
  };
  static std::vector<Batch> batches;
  static std::size_t used;
};

}  // namespace Engine
