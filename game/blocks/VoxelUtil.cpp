/*
 * Builds mesh data for boxes standing in for the opaque pixels of a texture, and a palette to
 * colour them. The mesh maker counts the opaque pixels once, then fills vertices, normals, indices
 * and optional colours in separate passes. These passes share no index: they agree because each
 * walks the pixels in storage order and applies the same opacity test. The palette maker repeats
 * that walk to give the boxes texture coordinates, so it must be given the texture the mesh was
 * made from.
 */
#include "game/blocks/VoxelUtil.h"

#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "kit/Common/Utilities.h"

namespace Qub {

namespace {

// One alpha step is enough: a pixel with alpha 1 of 255 gets a full box, and only alpha 0 is
// skipped.
bool IsOpaque(Engine::Color32 pixel) { return pixel.a > 0; }

int CountOpaque(const std::vector<Engine::Color32>& pixels) {
  int count = 0;
  for (const Engine::Color32 pixel : pixels) count += IsOpaque(pixel) ? 1 : 0;
  return count;
}

// Red lands in the lowest byte and alpha in the highest, so (1, 2, 0, 255) becomes 0xFF000201.
// Alpha is part of the key: two pixels of equal red, green and blue but different alpha get
// separate palette rows.
uint32_t Packed(Engine::Color32 c) {
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

// Normals of the six faces in vertex order: bottom, left, front, back, right, top.
const Engine::Vec3 kFaceNormals[6] = {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1},
                                      {0, 0, -1}, {1, 0, 0},  {0, 1, 0}};

}  // namespace

std::shared_ptr<Engine::Mesh> VoxelUtil::VoxelizeTexture2D(Engine::Texture2D& texture,
                                                           bool applyColorPerVertex, float scale) {
  texture.SetFilterMode(Engine::FilterMode::Point);
  if (texture.GetFormat() != Engine::TextureFormat::RGBA32)
    Lumo::Utilities::Warn("For best results, set sprite format to RGBA32 from Import Settings");
  const std::vector<Engine::Color32>& pixels = texture.GetPixels();
  // Sizes the normals and indices, while GenerateVertices does its own count over width x height;
  // the arrays match only when the pixel list holds exactly that many entries.
  const int boxes = CountOpaque(pixels);

  std::vector<Engine::Vec3> vertices;
  GenerateVertices(vertices, pixels, texture.GetWidth(), texture.GetHeight(), scale);
  std::vector<Engine::Vec3> normals;
  GenerateNormals(normals, boxes);
  std::vector<uint32_t> triangles;
  GenerateTriangles(triangles, boxes);

  auto mesh = std::make_shared<Engine::Mesh>();
  // Icons are small: 16-bit indices halve their index buffers until a model outgrows them.
  mesh->SetIndexFormat(vertices.size() > MaxShortIndexVertices ? Engine::IndexFormat::UInt32
                                                               : Engine::IndexFormat::UInt16);
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(triangles), 0);
  if (applyColorPerVertex) {
    std::vector<Engine::Color> colors;
    colors.reserve(static_cast<size_t>(boxes) * CUBE_INDICES_COUNT);
    GenerateVertexColors(colors, pixels);
    mesh->SetColors(std::move(colors));
  }
  return mesh;
}

std::shared_ptr<Engine::Texture2D> VoxelUtil::GenerateTextureMap(Engine::Mesh* mesh,
                                                                 const Engine::Texture2D* texture) {
  if (mesh == nullptr || texture == nullptr) return nullptr;
  const std::vector<Engine::Color32>& pixels = texture->GetPixels();
  std::unordered_map<uint32_t, int> indexOf;
  std::vector<Engine::Color32> palette;
  std::vector<int> rows;  // palette row of each opaque pixel, in walking order
  rows.reserve(pixels.size());
  for (const Engine::Color32 pixel : pixels) {
    if (!IsOpaque(pixel)) continue;
    // The palette size is the row the colour would get if it is new; for a known colour
    // try_emplace keeps the first row. Pixels A, B, A thus give rows 0, 1, 0 and a palette of A,
    // B.
    const auto [entry, added] = indexOf.try_emplace(Packed(pixel), static_cast<int>(palette.size()));
    if (added) palette.push_back(pixel);
    rows.push_back(entry->second);
  }
  const int n = static_cast<int>(palette.size());
  auto map = std::make_shared<Engine::Texture2D>(1, n);
  // Leaves before the divisions by n below.
  if (n == 0) return map;
  map->SetPixels(palette);

  // Each box samples the centre of its colour's row.
  std::vector<Engine::Vec2> uvs;
  uvs.reserve(rows.size() * CUBE_INDICES_COUNT);
  // With n = 4 colours, row k = 2 spans 0.5 to 0.75 and its centre is 0.125 + 0.5 = 0.625. All 24
  // vertices of a box share that point, so a face shows one flat colour.
  for (const int k : rows)
    uvs.insert(uvs.end(), CUBE_INDICES_COUNT, Engine::Vec2(0, 1.0f / (2 * n) + float(k) / n));
  mesh->SetUV0(std::move(uvs));
  map->SetFilterMode(Engine::FilterMode::Point);
  map->Apply();
  return map;
}

void VoxelUtil::GenerateVertices(std::vector<Engine::Vec3>& vertices,
                                 const std::vector<Engine::Color32>& pixels, int w, int h,
                                 float scale) {
  const float s = scale;
  vertices.reserve(vertices.size() + static_cast<size_t>(CountOpaque(pixels)) * CUBE_INDICES_COUNT);
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      // The pixel list must hold at least w x h entries. The cast makes the index arithmetic
      // size_t rather than int.
      if (!IsOpaque(pixels[static_cast<size_t>(i) * w + j])) continue;
      // Shifting by half the picture's size centres it: with w = 16 and scale 1, column 0 runs
      // from -8 to -7 and column 15 from 7 to 8.
      const float x0 = j * scale - w * scale / 2, x1 = x0 + scale;
      const float y0 = i * scale - h * scale / 2, y1 = y0 + scale;
      // Corners c0 to c3 are the lower ring and c4 to c7 the one above it, in the same order.
      // Depth runs from -s to s whatever the pixel.
      const Engine::Vec3 c0(x0, y0, s), c1(x1, y0, s), c2(x1, y0, -s), c3(x0, y0, -s);
      const Engine::Vec3 c4(x0, y1, s), c5(x1, y1, s), c6(x1, y1, -s), c7(x0, y1, -s);
      // Each corner is repeated for the three faces that meet there, since every copy needs its
      // own face normal. The face order must stay that of kFaceNormals, and the order within a
      // face is what GenerateTriangles relies on for its winding.
      const Engine::Vec3 box[CUBE_INDICES_COUNT] = {c0, c1, c2, c3,    // bottom
                                                    c7, c4, c0, c3,    // left
                                                    c4, c5, c1, c0,    // front
                                                    c6, c7, c3, c2,    // back
                                                    c5, c6, c2, c1,    // right
                                                    c7, c6, c5, c4};   // top
      vertices.insert(vertices.end(), std::begin(box), std::end(box));
    }
  }
}

void VoxelUtil::GenerateNormals(std::vector<Engine::Vec3>& normals, int boxCount) {
  Engine::Vec3 box[CUBE_INDICES_COUNT];
  // Four vertices in a row share a normal: k = 8 to 11 give entry 2, the front.
  for (int k = 0; k < CUBE_INDICES_COUNT; ++k) box[k] = kFaceNormals[k / 4];
  normals.reserve(normals.size() + static_cast<size_t>(boxCount) * CUBE_INDICES_COUNT);
  for (int i = 0; i < boxCount; ++i) normals.insert(normals.end(), std::begin(box), std::end(box));
}

void VoxelUtil::GenerateTriangles(std::vector<uint32_t>& triangles, int boxCount) {
  size_t out = triangles.size();
  triangles.resize(out + static_cast<size_t>(boxCount) * 36);
  uint32_t* t = triangles.data();
  for (int box = 0; box < boxCount; ++box) {
    // Indices count from vertex 0 whatever the vector already holds, so the boxes must come first
    // in the mesh's vertices.
    const auto b = static_cast<uint32_t>(box * CUBE_INDICES_COUNT);
    for (uint32_t f = 0; f < 6; ++f) {
      const uint32_t q = b + 4 * f;
      // The face's four corners are split along the diagonal from q + 1 to q + 3, and both
      // triangles turn the same way; swapping two indices would flip a triangle's facing.
      t[out++] = q + 3;
      t[out++] = q + 1;
      t[out++] = q;
      t[out++] = q + 3;
      t[out++] = q + 2;
      t[out++] = q + 1;
    }
  }
}

void VoxelUtil::GenerateVertexColors(std::vector<Engine::Color>& colors,
                                     const std::vector<Engine::Color32>& pixels) {
  for (const Engine::Color32 pixel : pixels) {
    if (!IsOpaque(pixel)) continue;
    const Engine::Color color(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f,
                              pixel.a / 255.0f);
    colors.insert(colors.end(), CUBE_INDICES_COUNT, color);
  }
}

}  // namespace Qub
