#pragma once
// A plain cube: every table block without a class of its own that is not a plant.

#include <array>
#include <vector>

#include "game/blocks/Block.h"

namespace Qub {

class CubeBlock : public Block {
public:
  // The shape of id; rows come from the registry's tables.
  explicit CubeBlock(uint32_t id) : Block(id) {}

  // The top quad the faces are turned from, and its two triangles.
  static const std::array<Engine::Vec3, 4> BaseVertices;
  static constexpr std::array<int32_t, 6> BaseTriangles = {0, 1, 2, 0, 2, 3};
  // BaseVertices turned onto each face round the cell centre, faces in FACE_DIRECTIONS order;
  // seen from outside the triangles (0, 1, 2) and (0, 2, 3) run clockwise.
  static const std::array<std::array<Engine::Vec3, 4>, 6> FaceCorners;
  // The (a, b) pairs of each face's four occlusion triples (side1 at face + a, side2 at
  // face + b, corner at face + a + b), faces in FACE_DIRECTIONS order.
  static const std::array<std::array<std::array<Engine::Int3, 2>, 4>, 6> OcclusionPairs;

  // How a stored facing turns the side tiles: 0 back, 1 right, 2 left, 3 anything else
  // (normally forward). Any thread.
  static int FacingOf(Engine::Vec3 forward);

  // Appends the visible faces (FACE_DIRECTIONS order) at chunk-local position, their tiles
  // turned so that the Front tile faces forward; isSingleItem is ignored. The building thread.
  void GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                    Engine::Int3 position, Engine::Vec3 forward, bool isSingleItem) override;
  bool IsTransparent() const override { return false; }
  // Dig with the tool rule: Time[0], or Time[grade] while the tool kind in hand is the
  // block's ToolType. The facing goes with the block (BlockRemoval). Main thread.
  float OnRemove(Engine::Int3 worldPosition, bool reset) override;
  // Stores the facing towards the player, then writes the block. Main thread.
  bool OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) override;
  bool OnDrop(std::vector<uint32_t>& items) override { return WeightedDrop(items); }
  // Appends one face of direction (one of FACE_DIRECTIONS) round the origin: four normals,
  // four corners and six indices. Any thread.
  static void GenerateBlockFace(Engine::Vec3 direction, std::vector<Engine::Vec3>& vertices,
                                std::vector<Engine::Vec3>& normals, std::vector<int32_t>& triangles);
};

}  // namespace Qub
