#pragma once
// The door's upper half (drawn by the lower half's model).

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_DoorUp : public ObjectBlock {
public:
  // The Block_DoorUp block for id.
  explicit Block_DoorUp(uint32_t id) : ObjectBlock(id) {}
};

}  // namespace Qub
