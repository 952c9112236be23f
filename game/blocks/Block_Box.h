#pragma once
// The storage box.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Box : public ObjectBlock {
public:
  // The Block_Box block for id.
  explicit Block_Box(uint32_t id) : ObjectBlock(id) {}
};

}  // namespace Qub
