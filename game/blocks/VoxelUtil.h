#pragma once
// Turns an item icon into a voxel model: every opaque pixel becomes a small box, coloured through
// a one-pixel-wide palette texture that holds each distinct colour once. Pixels are walked from
// the bottom row up, each row left to right, as the texture stores them; box n belongs to the
// n-th opaque pixel of that walk. Main thread only (textures belong to it).

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Qub {

class VoxelUtil {
public:
  // Vertices of one voxel box: four per face.
  static constexpr int CUBE_INDICES_COUNT = 24;
  // Past this many vertices a model switches to 32-bit indices.
  static constexpr int MaxShortIndexVertices = 32766;

  // A new mesh with one box of width scale and depth 2 x scale per opaque pixel, centred on the
  // icon; with applyColorPerVertex each box carries its pixel's colour. Switches the texture to
  // point sampling, and warns when it was not stored as 8-bit RGBA. The caller owns the mesh.
  static std::shared_ptr<Engine::Mesh> VoxelizeTexture2D(Engine::Texture2D& texture,
                                                         bool applyColorPerVertex, float scale);
  // The palette of texture (1 x n, row k = colour k in order of first appearance) and the
  // mesh's texture channel 0 pointing each box at its colour's row; null when either is absent.
  // A texture without opaque pixels gives a 1 x 0 palette and leaves the mesh alone. The caller
  // owns the palette.
  static std::shared_ptr<Engine::Texture2D> GenerateTextureMap(Engine::Mesh* mesh,
                                                               const Engine::Texture2D* texture);

  // Appends the 24 corners of each opaque pixel's box (faces bottom, left, front, back, right,
  // top) for a w x h picture.
  static void GenerateVertices(std::vector<Engine::Vec3>& vertices,
                               const std::vector<Engine::Color32>& pixels, int w, int h,
                               float scale);
  // Appends the face normals of boxCount boxes.
  static void GenerateNormals(std::vector<Engine::Vec3>& normals, int boxCount);
  // Appends the 36 indices of each of boxCount boxes, two triangles per face.
  static void GenerateTriangles(std::vector<uint32_t>& triangles, int boxCount);
  // Appends each opaque pixel's colour 24 times.
  static void GenerateVertexColors(std::vector<Engine::Color>& colors,
                                   const std::vector<Engine::Color32>& pixels);
};

}  // namespace Qub
