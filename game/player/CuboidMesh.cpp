/*
 * Turns a list of boxes into one mesh by walking six fixed faces per box and appending four
 * corners and two triangles for each. Corners are not shared between faces, so a box adds 24
 * vertices and 36 indices and its edges stay hard. An empty list gives a mesh with empty arrays.
 */
#include "game/player/CuboidMesh.h"

#include <array>
#include <cstdint>

#include "engine/render/Mesh.h"

namespace Qub {
namespace {

struct Face {
  Engine::Vec3 normal;
  Engine::Vec3 u, v;  // edge directions; u then v runs clockwise seen from outside (front faces)
};

// In each row cross(u, v) is the opposite of the normal; swapping u and v in a row would reverse
// that face's winding.
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
}};

}  // namespace

std::shared_ptr<Engine::Mesh> CuboidMesh::Build(const std::vector<Box>& boxes) {
  std::vector<Engine::Vec3> vertices, normals;
  std::vector<Engine::Vec2> uvs;
  std::vector<Engine::Color> colors;
  std::vector<std::uint32_t> indices;
  for (const Box& box : boxes) {
    const Engine::Vec3 half = box.size * 0.5f;
    for (const Face& face : kFaces) {
      const auto first = static_cast<std::uint32_t>(vertices.size());
      const Engine::Vec3 middle = box.center + face.normal * half;
      const Engine::Vec3 u = face.u * half, v = face.v * half;
      for (const Engine::Vec2 corner : {Engine::Vec2(-1, -1), Engine::Vec2(1, -1), Engine::Vec2(1, 1), Engine::Vec2(-1, 1)}) {
        // For a box of size 2 at the origin, the +X face has its middle at (1, 0, 0) and its first
        // corner at (1, -1, -1).
        vertices.push_back(middle + u * corner.x + v * corner.y);
        normals.push_back(face.normal);
        uvs.push_back((corner + Engine::Vec2(1)) * 0.5f);
        colors.push_back(box.color);
      }
      for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
    }
  }
  auto mesh = std::make_shared<Engine::Mesh>();
  mesh->SetName("Cuboids");
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV0(std::move(uvs));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(indices), 0);
  return mesh;
}

}  // namespace Qub
