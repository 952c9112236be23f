#pragma once
// A Christmas decoration of rarity 1.

#include "game/blocks/ChristmasBase.h"

namespace Qub {

class Block_ChristmasTree_B : public ChristmasBase {
public:
  // The Block_ChristmasTree_B block for id.
  explicit Block_ChristmasTree_B(uint32_t id) : ChristmasBase(id, 1) {}
};

}  // namespace Qub
