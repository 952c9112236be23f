#pragma once
// The bed's second half (drawn by the main half's model).

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_BedUp : public ObjectBlock {
public:
  // The Block_BedUp block for id.
  explicit Block_BedUp(uint32_t id) : ObjectBlock(id) {}
};

}  // namespace Qub
