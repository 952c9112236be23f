#pragma once
// The torch: an object block that faces the clicked surface's normal, so it leans on a wall or
// stands on a floor.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Torch : public ObjectBlock {
public:
  // The torch for id.
  explicit Block_Torch(uint32_t id) : ObjectBlock(id) {}

  // The direction unchanged: a torch stores the clicked normal as it is. Any thread.
  Engine::Vec3 CalculeteForward(Engine::Vec3 direction) const override { return direction; }
  // Refused under a ceiling (normal.y below 0), in water and unless the clicked block (at
  // worldPosition - normal) is a cube that is no object block; stores normal as the facing.
  // Main thread.
  bool OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) override;
  // A thin stick that the hand hits and bodies pass.
  std::optional<ModelBox> GetModelBox() const override {
    return ModelBox{{0, -0.2f, 0}, {0.25f, 0.6f, 0.25f}, true};
  }
};

}  // namespace Qub
