#pragma once
// The bed's main half.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Bed : public ObjectBlock {
public:
  // The Block_Bed block for id.
  explicit Block_Bed(uint32_t id) : ObjectBlock(id) {}
};

}  // namespace Qub
