#pragma once
// An item that is no block, shown as a voxel model of its icon: ids without a block row.

#include "game/blocks/Block.h"

namespace Qub {

class VoxelBlock : public Block {
public:
  // The shape of id; rows come from the registry's tables.
  explicit VoxelBlock(uint32_t id) : Block(id) {}

  // Replaces data with the icon description of the item; the arguments are ignored. Main
  // thread (it loads the icon).
  void GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                    Engine::Int3 position, Engine::Vec3 forward, bool isSingleItem) override;
  bool IsTransparent() const override { return true; }
};

}  // namespace Qub
