#include "game/blocks/Block_Water.h"

#include "game/blocks/BlockMeshData.h"

namespace Qub {

void Block_Water::GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                               Engine::Int3 position, Engine::Vec3 forward, bool) {
  const size_t start = data._vertices.size();
  CubeBlock::GenerateMesh(data, faceIsVisible, position, forward, false);
  // The colour marks water vertices for the water shader.
  data._colors.insert(data._colors.end(), data._vertices.size() - start, Engine::Color(0, 0, 1, 1));
}

}  // namespace Qub
