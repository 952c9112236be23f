#pragma once
// Turns a cuboid model into what the renderer draws: one mesh holding every part as a sub-mesh
// of its own (part n is sub-mesh n, its box around the part's pivot), and one "Qub/Model"
// material on the model's texture. Faces are wound and mapped as the chunk meshes are, so a
// tile reads the same on a model as on a block. Main thread (meshes upload there).

#include <memory>

#include "engine/anim/CuboidModel.h"

namespace Engine {

class Material;
class Mesh;
class Texture;

// A model ready to draw; shared by every object showing the model.
struct ModelDrawing {
  std::shared_ptr<const CuboidModel> model;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
};

class ModelMeshBuilder {
public:
  // The drawing of model on texture (null: faces with tiles read white). The caller owns it.
  static std::shared_ptr<ModelDrawing> Build(std::shared_ptr<const CuboidModel> model,
                                             std::shared_ptr<Texture> texture);
  // The mesh alone (no GL needed): 24 vertices and 36 indices per part.
  static std::shared_ptr<Mesh> BuildMesh(const CuboidModel& model);
};

}  // namespace Engine
