#pragma once
// The smelter.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Smelter : public ObjectBlock {
public:
  // The Block_Smelter block for id.
  explicit Block_Smelter(uint32_t id) : ObjectBlock(id) {}
};

}  // namespace Qub
