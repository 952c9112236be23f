#pragma once
// A plant (two crossed double-sided planes): table blocks marked IsPlant without a class of
// their own.

#include <array>

#include "game/blocks/Block.h"

namespace Qub {

class PlaneBlock : public Block {
public:
  static const std::array<Engine::Vec3, 4> BaseVertices;
  // 0 on the two lower corners, 1 on the two upper ones.
  static const std::array<Engine::Color, 4> BaseColors;
  // Turns about up by 45, -45, 135 and -135 degrees.
  static const std::array<Engine::Quat, 4> Rotations;
  // The 16 vertices round the cell centre: 0.5 x each rotation applied to each base vertex,
  // rotations outer.
  static const std::array<Engine::Vec3, 16> Corners;
  static constexpr std::array<int32_t, 24> BaseTriangles = {0, 1, 2,  0, 2,  3,  4,  5,
                                                            6, 4, 6,  7, 8,  9,  10, 8,
                                                            10, 11, 12, 13, 14, 12, 14, 15};

  // The plant of id; rows come from the registry's tables.
  explicit PlaneBlock(uint32_t id) : Block(id, true) {}

  // The plant geometry at position; faceIsVisible and forward are ignored. A single item is
  // described by its icon instead (main thread: it loads the icon). The building thread
  // otherwise.
  void GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                    Engine::Int3 position, Engine::Vec3 forward, bool isSingleItem) override;
  bool IsTransparent() const override { return true; }
  // Dig in Time[0], whatever the hand holds. Main thread.
  float OnRemove(Engine::Int3 worldPosition, bool reset) override;
  // Refused over air or another plant. Main thread.
  bool OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) override;
  // A plant whose ground is gone becomes air (and drops). Main thread.
  std::optional<CellSet> OnModify(Engine::Int3 worldPosition, ChunkSet& modifiedChunks) override;
  bool OnDrop(std::vector<uint32_t>& items) override { return WeightedDrop(items); }
  // Appends the plant of one cell: always 16 vertices with colours, normals (0, 0, 1) and the
  // Front tile on each quad. The building thread.
  void GenerateNormalPlaneMesh(BlockMeshData& data, Engine::Int3 position) const;
  // The icon description of the plant's item. Main thread.
  BlockMeshData GenerateSinglePlaneMesh() const;
};

}  // namespace Qub
