#pragma once
// A Christmas tree of rarity 2: felled whole in Time[0], with two weighted extra drops.

#include "game/blocks/ChristmasBase.h"

namespace Qub {

class Block_ChristmasTree_C : public ChristmasBase {
public:
  // The Block_ChristmasTree_C block for id.
  explicit Block_ChristmasTree_C(uint32_t id) : ChristmasBase(id, 2) {}

  // Fells the tree in Time[0], whatever the hand holds. Main thread.
  float OnRemove(Engine::Int3 worldPosition, bool reset) override { return FellTree(worldPosition, reset); }
  // DropItems(2), every id repeated by its count; true. Main thread.
  bool OnDrop(std::vector<uint32_t>& items) override { return DropInto(items, 2); }
};

}  // namespace Qub
