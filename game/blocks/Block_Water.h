#pragma once
// Water: a transparent cube in its own sub-mesh.

#include "game/blocks/CubeBlock.h"

namespace Qub {

class Block_Water : public CubeBlock {
public:
  // The Block_Water block for id.
  explicit Block_Water(uint32_t id) : CubeBlock(id) {}
  bool IsTransparent() const override { return true; }
};

}  // namespace Qub
