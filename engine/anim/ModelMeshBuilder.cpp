/*
 * Expands each box of a cuboid model into six quads by scaling and shifting a fixed unit cube,
 * then pairs the mesh with a cutout material. BuildMesh appends to five parallel vertex arrays, so
 * one index describes the same vertex in each, while triangle indices are gathered per part.
 * Pivots and rotations are not baked into the vertices. Build wraps mesh, material and model in
 * one drawing.
 */
#include "engine/anim/ModelMeshBuilder.h"

#include <array>
#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

struct FaceCorners {
  Vec3 normal;
  std::array<Vec3, 4> corners;  // of the unit cube, in the chunk mesher's order
};

// In ModelPart::Face order; the corners and their order are the chunk mesher's.
constexpr float h = 0.5f;
const std::array<FaceCorners, ModelPart::FaceCount> kFaces{{
    {{1, 0, 0}, {{{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}}},
    {{-1, 0, 0}, {{{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}}},
    {{0, 1, 0}, {{{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}}},
    {{0, -1, 0}, {{{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}}},
    {{0, 0, 1}, {{{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}}},
    {{0, 0, -1}, {{{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}}},
}};

// A tile's corners in the chunk mesher's order, kept a little inside the tile.
std::array<Vec2, 4> TileUVs(Int2 tile, int division) {
  // The division must not be zero. Rows count down from the top of the texture while v grows
  // upward, hence the 1 - below. Tile (0, 0) at division 16 gives t = 0.0625 and e = 0.000175, so
  // u runs from 0.000175 to 0.062325 and v from 0.937675 to 0.999825.
  const float t = 1.0f / static_cast<float>(division), e = t * 0.0028f;
  const float u0 = tile.x * t + e, u1 = tile.x * t + t - e;
  const float vTop = 1 - (tile.y * t + e), vBottom = 1 - (tile.y * t + t - e);
  return {Vec2(u1, vBottom), Vec2(u1, vTop), Vec2(u0, vTop), Vec2(u0, vBottom)};
}

}  // namespace

std::shared_ptr<Mesh> ModelMeshBuilder::BuildMesh(const CuboidModel& model) {
  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uvs, marks;
  std::vector<Color> colors;
  auto mesh = std::make_shared<Mesh>(model.name);
  // A model without parts still gets one sub-mesh, which is left without triangles.
  mesh->SetSubMeshCount(static_cast<int>(std::max<std::size_t>(1, model.parts.size())));
  std::vector<std::vector<std::uint32_t>> triangles(model.parts.size());
  for (std::size_t p = 0; p < model.parts.size(); ++p) {
    const ModelPart& part = model.parts[p];
    for (int f = 0; f < ModelPart::FaceCount; ++f) {
      const FaceCorners& face = kFaces[static_cast<std::size_t>(f)];
      const auto& tile = part.faceTiles[static_cast<std::size_t>(f)];
      // A face without a tile gets zero UVs, which still name a point of the texture, so the
      // second mark below is what tells it apart.
      const std::array<Vec2, 4> faceUVs = tile ? TileUVs(*tile, model.division) : std::array<Vec2, 4>{};
      // Taken before the four corners are added: the first face of part 1 starts at vertex 24.
      const auto first = static_cast<std::uint32_t>(vertices.size());
      for (int c = 0; c < 4; ++c) {
        // Corners lie at plus or minus 0.5, so a size of 2 with an offset of 1 spans 0 to 2 on
        // that axis.
        vertices.push_back(part.offset + face.corners[static_cast<std::size_t>(c)] * part.size);
        normals.push_back(face.normal);
        uvs.push_back(faceUVs[static_cast<std::size_t>(c)]);
        marks.push_back({part.glow ? 1.0f : 0.0f, tile ? 0.0f : 1.0f});
        colors.push_back(part.color);
      }
      // Two triangles share the diagonal from corner 0 to corner 2; a face starting at 24 yields
      // 24, 25, 26 and 24, 26, 27.
      for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles[p].push_back(first + i);
    }
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV0(std::move(uvs));
  mesh->SetUV1(std::move(marks));
  mesh->SetColors(std::move(colors));
  for (std::size_t p = 0; p < triangles.size(); ++p) mesh->SetTriangles(std::move(triangles[p]), static_cast<int>(p));
  return mesh;
}

std::shared_ptr<ModelDrawing> ModelMeshBuilder::Build(std::shared_ptr<const CuboidModel> model,
                                                      std::shared_ptr<Texture> texture) {
  if (!model) return nullptr;
  auto drawing = std::make_shared<ModelDrawing>();
  drawing->mesh = BuildMesh(*model);
  drawing->material = std::make_shared<Material>(Shader::Find("Qub/Model"));
  if (texture) drawing->material->SetMainTexture(std::move(texture));
  // Tiles carry transparent pixels (a torch's stick, a leaf's gaps).
  drawing->material->SetRenderMode(RenderMode::Cutout);
  // Moved only now, because BuildMesh above reads through the pointer.
  drawing->model = std::move(model);
  return drawing;
}

}  // namespace Engine
