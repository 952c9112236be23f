#include "game/blocks/VoxelBlock.h"

#include "game/blocks/BlockMeshData.h"

namespace Qub {

void VoxelBlock::GenerateMesh(BlockMeshData& data, const std::array<bool, 6>&, Engine::Int3,
                              Engine::Vec3, bool) {
  data = BlockMeshData::FromItemIcon(item);
}

float VoxelBlock::OnRemove(Engine::Int3, bool) { return 0; }

std::optional<Block::CellSet> VoxelBlock::OnModify(Engine::Int3, ChunkSet&) { return std::nullopt; }

bool VoxelBlock::OnMutual(Engine::Int3, bool) { return false; }

bool VoxelBlock::OnPlaced(Engine::Int3, Engine::Vec3, Engine::Vec3) { return false; }

bool VoxelBlock::OnDrop(std::vector<uint32_t>&) { return false; }

}  // namespace Qub
