#pragma once
// A Christmas decoration of rarity 0.

#include "game/blocks/ChristmasBase.h"

namespace Qub {

class Block_CandyCane_Green : public ChristmasBase {
public:
  // The Block_CandyCane_Green block for id.
  explicit Block_CandyCane_Green(uint32_t id) : ChristmasBase(id, 0) {}
};

}  // namespace Qub
