#pragma once
// Christmas tree leaves: cells that fill a tree's volume; the tree's model draws them.

#include "game/blocks/CubeBlock.h"

namespace Qub {

class Block_ChristmasTree_Leaves : public CubeBlock {
public:
  // The Block_ChristmasTree_Leaves block for id.
  explicit Block_ChristmasTree_Leaves(uint32_t id) : CubeBlock(id) {}
  bool IsTransparent() const override { return true; }
};

}  // namespace Qub
