#pragma once
// A Christmas decoration of rarity 0.

#include "game/blocks/ChristmasBase.h"

namespace Qub {

class Block_Candy_A : public ChristmasBase {
public:
  // The Block_Candy_A block for id.
  explicit Block_Candy_A(uint32_t id) : ChristmasBase(id, 0) {}
};

}  // namespace Qub
