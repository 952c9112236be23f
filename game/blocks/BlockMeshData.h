#pragma once
// Collects the geometry of a chunk sub-mesh (or stands for a model object) while a build runs;
// one thread uses one BlockMeshData. Vertex n, light entry n and occlusion triple n belong
// together, so a chunk appends four of each per visible cube face.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Qub {

class BlockMeshData {
public:
  // Empty lists.
  BlockMeshData() = default;
  // Takes the four lists; colours start empty.
  BlockMeshData(std::vector<Engine::Vec3> vertices, std::vector<Engine::Vec3> normals,
                std::vector<Engine::Vec2> uvs, std::vector<int32_t> triangles);
  // Takes the five lists.
  BlockMeshData(std::vector<Engine::Vec3> vertices, std::vector<Engine::Vec3> normals,
                std::vector<Engine::Vec2> uvs, std::vector<int32_t> triangles,
                std::vector<Engine::Color> colors);
  // Stands for the model object at objPath (object blocks); no geometry.
  explicit BlockMeshData(std::string objPath);

  // A new mesh named "Block" from the lists; the caller owns it. The light and occlusion
  // channels are left out unless they have one entry per vertex. The building thread.
  std::unique_ptr<Engine::Mesh> GenerateMesh() const;
  // Replaces every vertex by matrix applied to it as a point. The building thread.
  void TransformVertices(const Engine::Mat4& matrix);
  // Appends sides to the occlusion channel. The building thread.
  void SetSides(const std::vector<Engine::Vec3>& sides);
  // Forgets all geometry, keeping the lists' storage for the next build. The building thread.
  void Clear();

  bool IsVoxel = false;
  std::vector<Engine::Vec3> _vertices;
  std::vector<Engine::Vec3> _normals;
  std::vector<Engine::Vec2> _uvs;
  std::vector<Engine::Color> _colors;
  std::vector<int32_t> _triangles;
  std::vector<Engine::Vec2> _lights;
  std::vector<Engine::Vec3> _sides;
  std::string objPath;
};

}  // namespace Qub
