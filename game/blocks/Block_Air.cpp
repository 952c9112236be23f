/*
 * Leaves the mesh data untouched and clears ids a caller's reused list may hold.
 */
#include "game/blocks/Block_Air.h"

namespace Qub {

void Block_Air::GenerateMesh(BlockMeshData&, const std::array<bool, 6>&, Engine::Int3, Engine::Vec3,
                      bool) {}

bool Block_Air::OnDrop(std::vector<uint32_t>& items) {
  items.clear();
  return false;
}

}  // namespace Qub
