#include "game/blocks/PlaneBlock.h"

namespace Qub {

void PlaneBlock::GenerateMesh(BlockMeshData&, const std::array<bool, 6>&, Engine::Int3, Engine::Vec3,
                      bool) {}

float PlaneBlock::OnRemove(Engine::Int3, bool) { return 0; }

std::optional<Block::CellSet> PlaneBlock::OnModify(Engine::Int3, ChunkSet&) { return std::nullopt; }

bool PlaneBlock::OnMutual(Engine::Int3, bool) { return false; }

bool PlaneBlock::OnPlaced(Engine::Int3, Engine::Vec3, Engine::Vec3) { return false; }

bool PlaneBlock::OnDrop(std::vector<uint32_t>&) { return false; }

}  // namespace Qub
