#pragma once
// A Christmas decoration of rarity 0.

#include "game/blocks/ChristmasBase.h"

namespace Qub {

class Block_GingerbreadMan : public ChristmasBase {
public:
  // The Block_GingerbreadMan block for id.
  explicit Block_GingerbreadMan(uint32_t id) : ChristmasBase(id, 0) {}
};

}  // namespace Qub
