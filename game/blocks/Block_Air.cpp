#include "game/blocks/Block_Air.h"

namespace Qub {

void Block_Air::GenerateMesh(BlockMeshData&, const std::array<bool, 6>&, Engine::Int3, Engine::Vec3,
                      bool) {}

float Block_Air::OnRemove(Engine::Int3, bool) { return 0; }

std::optional<Block::CellSet> Block_Air::OnModify(Engine::Int3, ChunkSet&) { return std::nullopt; }

bool Block_Air::OnMutual(Engine::Int3, bool) { return false; }

bool Block_Air::OnPlaced(Engine::Int3, Engine::Vec3, Engine::Vec3) { return false; }

bool Block_Air::OnDrop(std::vector<uint32_t>& items) {
  items.clear();
  return false;
}

}  // namespace Qub
