#pragma once
// Christmas tree leaves: cells that fill a tree's volume; the tree's model draws them and its
// colliders are what the hand meets there.

#include "game/blocks/CubeBlock.h"

namespace Qub {

class Block_ChristmasTree_Leaves : public CubeBlock {
public:
  // How near the leaf's centre a tree's collider must come for the leaf to fell the tree.
  static constexpr float kTreeReach = 1.2f;

  // The Block_ChristmasTree_Leaves block for id.
  explicit Block_ChristmasTree_Leaves(uint32_t id) : CubeBlock(id) {}
  bool IsTransparent() const override { return true; }
  // Dig in Time[0], whatever the hand holds; once done, the first tree whose collider comes
  // within kTreeReach of the cell's centre is felled whole (its object's name is its trunk's
  // cell). Main thread.
  float OnRemove(Engine::Int3 worldPosition, bool reset) override;
};

}  // namespace Qub
