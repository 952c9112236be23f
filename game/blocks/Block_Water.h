#pragma once
// Water: a transparent cube in its own sub-mesh that flows, one cell per block-update step.

#include "game/blocks/CubeBlock.h"

namespace Qub {

class Block_Water : public CubeBlock {
public:
  // The Block_Water block for id.
  explicit Block_Water(uint32_t id) : CubeBlock(id) {}
  bool IsTransparent() const override { return true; }
  // Water leaves nothing behind.
  bool OnDrop(std::vector<uint32_t>&) override { return false; }
  // Falls into air below; over ground, becomes every transparent horizontal neighbour that is
  // not water (+x, -x, +z, -z), whose blocks drop. Water has no level: it spreads as long as the
  // ground holds it. Returns the cells to update next. Main thread.
  std::optional<CellSet> OnModify(Engine::Int3 worldPosition, ChunkSet& modifiedChunks) override;
  // The cube's faces, each vertex coloured (0, 0, 1, 1); never a single item. Building thread.
  void GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                    Engine::Int3 position, Engine::Vec3 forward, bool isSingleItem) override;
};

}  // namespace Qub
