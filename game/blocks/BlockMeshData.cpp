#include "game/blocks/BlockMeshData.h"

namespace Qub {

BlockMeshData::BlockMeshData(std::vector<Engine::Vec3> vertices, std::vector<Engine::Vec3> normals,
                             std::vector<Engine::Vec2> uvs, std::vector<int32_t> triangles)
    : _vertices(std::move(vertices)),
      _normals(std::move(normals)),
      _uvs(std::move(uvs)),
      _triangles(std::move(triangles)) {}

BlockMeshData::BlockMeshData(std::vector<Engine::Vec3> vertices, std::vector<Engine::Vec3> normals,
                             std::vector<Engine::Vec2> uvs, std::vector<int32_t> triangles,
                             std::vector<Engine::Color> colors)
    : _vertices(std::move(vertices)),
      _normals(std::move(normals)),
      _uvs(std::move(uvs)),
      _colors(std::move(colors)),
      _triangles(std::move(triangles)) {}

BlockMeshData::BlockMeshData(std::string objPath) : objPath(std::move(objPath)) {}

std::unique_ptr<Engine::Mesh> BlockMeshData::GenerateMesh() const {
  auto mesh = std::make_unique<Engine::Mesh>("Block");
  mesh->SetVertices(_vertices);
  mesh->SetNormals(_normals);
  mesh->SetUV0(_uvs);
  // Plant geometry has more vertices than four per face, so its channels cannot pair up.
  if (_lights.size() == _vertices.size()) mesh->SetUV1(_lights);
  if (_sides.size() == _vertices.size()) mesh->SetUV2(_sides);
  mesh->SetColors(_colors);
  mesh->SetTriangles(std::vector<uint32_t>(_triangles.begin(), _triangles.end()), 0);
  return mesh;
}

void BlockMeshData::TransformVertices(const Engine::Mat4& matrix) {
  for (Engine::Vec3& vertex : _vertices) vertex = Engine::Vec3(matrix * Engine::Vec4(vertex, 1));
}

void BlockMeshData::SetSides(const std::vector<Engine::Vec3>& sides) {
  _sides.insert(_sides.end(), sides.begin(), sides.end());
}

void BlockMeshData::Clear() {
  _vertices.clear();
  _normals.clear();
  _uvs.clear();
  _colors.clear();
  _triangles.clear();
  _lights.clear();
  _sides.clear();
}

}  // namespace Qub
