#pragma once
// Glass: drawn and lit like leaves.

#include "game/blocks/Block_LeavesOak.h"

namespace Qub {

class Block_Glass : public Block_LeavesOak {
public:
  // The Block_Glass block for id.
  explicit Block_Glass(uint32_t id) : Block_LeavesOak(id) {}
};

}  // namespace Qub
