#include "game/blocks/VoxelBlock.h"

#include "game/blocks/BlockMeshData.h"

namespace Qub {

void VoxelBlock::GenerateMesh(BlockMeshData& data, const std::array<bool, 6>&, Engine::Int3,
                              Engine::Vec3, bool) {
  data = BlockMeshData::FromItemIcon(item);
}

}  // namespace Qub
