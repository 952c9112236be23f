#pragma once
// The door's lower half.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Door : public ObjectBlock {
public:
  // The Block_Door block for id.
  explicit Block_Door(uint32_t id) : ObjectBlock(id) {}
};

}  // namespace Qub
