#pragma once
// Meshes and views shared by the drawing tests.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Mesh.h"

namespace EngineTest {

// A quad in the z = 0 plane spanning [x0, x1] x [y0, y1], wound clockwise as seen from -Z (the
// side a camera on -Z looking along +Z sees), with uv 0..1.
inline void AddQuad(std::vector<Engine::Vec3>& vertices, std::vector<Engine::Vec2>& uvs,
                    std::vector<std::uint32_t>& indices, float x0, float y0, float x1, float y1,
                    float z = 0, bool clockwise = true) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
  uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  if (clockwise)
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

inline std::unique_ptr<Engine::Mesh> MakeQuad(float x0, float y0, float x1, float y1,
                                              bool clockwise = true) {
  std::vector<Engine::Vec3> vertices;
  std::vector<Engine::Vec2> uvs;
  std::vector<std::uint32_t> indices;
  AddQuad(vertices, uvs, indices, x0, y0, x1, y1, 0, clockwise);
  auto mesh = std::make_unique<Engine::Mesh>("quad");
  mesh->SetVertices(vertices);
  mesh->SetUV0(uvs);
  mesh->SetTriangles(indices, 0);
  return mesh;
}

// A unit cube around the origin, each face wound clockwise from outside, with normals and uv.
inline std::unique_ptr<Engine::Mesh> MakeCube() {
  using Engine::Vec3;
  std::vector<Vec3> vertices, normals;
  std::vector<Engine::Vec2> uvs;
  std::vector<std::uint32_t> indices;
  const Vec3 faces[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (const Vec3& n : faces) {
    const Vec3 up = n.y != 0 ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 right = glm::cross(up, -n);  // the viewer's right, left-handed world
    const Vec3 c = n * 0.5f;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3 corner : {c + (-right - up) * 0.5f, c + (-right + up) * 0.5f,
                              c + (right + up) * 0.5f, c + (right - up) * 0.5f}) {
      vertices.push_back(corner);
      normals.push_back(n);
    }
    uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  auto mesh = std::make_unique<Engine::Mesh>("cube");
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetUV0(uvs);
  mesh->SetTriangles(indices, 0);
  return mesh;
}

// A camera on -Z looking along +Z at the origin; a 90 degree view, so the plane z = 0 shows
// [-5, 5] vertically (and as wide as the aspect gives).
inline Engine::CameraView FrontView() {
  Engine::CameraView view;
  view.position = {0, 0, -5};
  view.fieldOfView = 90;
  view.nearClipPlane = 0.1f;
  view.farClipPlane = 100;
  return view;
}

}  // namespace EngineTest
