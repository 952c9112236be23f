#pragma once
// The smelter: an object block whose entity smelts raw items with fuel.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Smelter : public ObjectBlock {
public:
  // The Block_Smelter block for id.
  explicit Block_Smelter(uint32_t id) : ObjectBlock(id) {}

  // Gives the smelter's object its SmelterEntity, with the slots stored for worldPos.
  void OnObjectCreated(Engine::GameObject& object, Engine::Int3 worldPos) const override;
};

}  // namespace Qub
