#pragma once
// A Christmas decoration of rarity 1.

#include "game/blocks/ChristmasBase.h"

namespace Qub {

class Block_GiftBox_Red : public ChristmasBase {
public:
  // The Block_GiftBox_Red block for id.
  explicit Block_GiftBox_Red(uint32_t id) : ChristmasBase(id, 1) {}
};

}  // namespace Qub
