#pragma once
// A Christmas decoration of rarity 1.

#include "game/blocks/ChristmasBase.h"

namespace Qub {

class Block_Candy_E : public ChristmasBase {
public:
  // The Block_Candy_E block for id.
  explicit Block_Candy_E(uint32_t id) : ChristmasBase(id, 1) {}
};

}  // namespace Qub
