#pragma once
// The door's upper half (drawn, and covered by the collider of, the lower half's model).

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_DoorUp : public ObjectBlock {
public:
  // The Block_DoorUp block for id.
  explicit Block_DoorUp(uint32_t id) : ObjectBlock(id) {}

  // Toggles the door below. Main thread.
  bool OnMutual(Engine::Int3 worldPosition, bool reset) override;
  std::optional<Half> OtherHalf(Engine::Int3 cell) const override { return Half{cell + Engine::Int3(0, -1, 0), Door}; }
  std::optional<ModelBox> GetModelBox() const override { return std::nullopt; }
};

}  // namespace Qub
