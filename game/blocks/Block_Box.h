#pragma once
// The storage box: its contents are kept in the world save under its cell, and drop as pickups
// when it is broken (BlockRemoval).

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Box : public ObjectBlock {
public:
  // The Block_Box block for id.
  explicit Block_Box(uint32_t id) : ObjectBlock(id) {}

  // Opens the lid and the box panel; false in hand or without the UI. Main thread.
  bool OnMutual(Engine::Int3 worldPosition, bool reset) override;
};

}  // namespace Qub
