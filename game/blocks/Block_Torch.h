#pragma once
// The torch: an object block that faces the clicked surface's normal.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Torch : public ObjectBlock {
public:
  // The torch for id.
  explicit Block_Torch(uint32_t id) : ObjectBlock(id) {}

  // The direction unchanged: a torch stores the clicked normal as it is. Any thread.
  Engine::Vec3 CalculeteForward(Engine::Vec3 direction) const override { return direction; }
};

}  // namespace Qub
