#pragma once
// Oak leaves: a cube that lets the faces of its neighbours show.

#include "game/blocks/CubeBlock.h"

namespace Qub {

class Block_LeavesOak : public CubeBlock {
public:
  // The Block_LeavesOak block for id.
  explicit Block_LeavesOak(uint32_t id) : CubeBlock(id) {}
  bool IsTransparent() const override { return true; }
};

}  // namespace Qub
