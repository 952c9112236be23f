#pragma once
// Christmas tree leaves: cells that fill a tree's volume; the tree's model draws them.

#include "game/blocks/CubeBlock.h"

namespace Qub {

class Block_ChristmasTree_Leaves : public CubeBlock {
public:
  // The Block_ChristmasTree_Leaves block for id.
  explicit Block_ChristmasTree_Leaves(uint32_t id) : CubeBlock(id) {}
  bool IsTransparent() const override { return true; }
  // Dig in Time[0], whatever the hand holds. Main thread.
  float OnRemove(Engine::Int3 worldPosition, bool reset) override { return PlainDig(worldPosition, reset); }
};

}  // namespace Qub
