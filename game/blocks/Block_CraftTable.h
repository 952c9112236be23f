#pragma once
// The crafting table: an opaque cube that opens the crafting grid when used.

#include "game/blocks/CubeBlock.h"

namespace Qub {

class Block_CraftTable : public CubeBlock {
public:
  // The Block_CraftTable block for id.
  explicit Block_CraftTable(uint32_t id) : CubeBlock(id) {}
};

}  // namespace Qub
