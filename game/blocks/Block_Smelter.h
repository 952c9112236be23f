#pragma once
// The smelter: an object block whose entity smelts raw items with fuel. Its raw, product and
// fuel slots are kept in the world save under its cell, and drop as pickups when it is broken
// (BlockRemoval).

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Smelter : public ObjectBlock {
public:
  // The Block_Smelter block for id.
  explicit Block_Smelter(uint32_t id) : ObjectBlock(id) {}

  // Gives the smelter's object its SmelterEntity, with the slots stored for worldPos.
  void OnObjectCreated(Engine::GameObject& object, Engine::Int3 worldPos) const override;
  // Dig in Time[0], whatever the hand holds. Main thread.
  float OnRemove(Engine::Int3 worldPosition, bool reset) override;
  // Opens the smelter panel; false in hand or without the UI. Main thread.
  bool OnMutual(Engine::Int3 worldPosition, bool reset) override;
};

}  // namespace Qub
