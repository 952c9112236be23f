#include "game/blocks/CubeBlock.h"

namespace Qub {

void CubeBlock::GenerateMesh(BlockMeshData&, const std::array<bool, 6>&, Engine::Int3, Engine::Vec3,
                      bool) {}

float CubeBlock::OnRemove(Engine::Int3, bool) { return 0; }

std::optional<Block::CellSet> CubeBlock::OnModify(Engine::Int3, ChunkSet&) { return std::nullopt; }

bool CubeBlock::OnMutual(Engine::Int3, bool) { return false; }

bool CubeBlock::OnPlaced(Engine::Int3, Engine::Vec3, Engine::Vec3) { return false; }

bool CubeBlock::OnDrop(std::vector<uint32_t>&) { return false; }

}  // namespace Qub
