#pragma once
// A Christmas decoration of rarity 2.

#include "game/blocks/ChristmasBase.h"

namespace Qub {

class Block_Candy_C : public ChristmasBase {
public:
  // The Block_Candy_C block for id.
  explicit Block_Candy_C(uint32_t id) : ChristmasBase(id, 2) {}
};

}  // namespace Qub
