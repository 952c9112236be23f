#pragma once
// The bed's second half, at -x of the main half (drawn by the main half's model).

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_BedUp : public ObjectBlock {
public:
  // The Block_BedUp block for id.
  explicit Block_BedUp(uint32_t id) : ObjectBlock(id) {}

  // Written without checks (the bed checked its cells). Main thread.
  bool OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) override;
  // Sleeps as the bed does, without moving the revive point. Main thread.
  bool OnMutual(Engine::Int3 worldPosition, bool reset) override;
  std::optional<Half> OtherHalf(Engine::Int3 cell) const override { return Half{cell + Engine::Int3(1, 0, 0), Bed}; }
};

}  // namespace Qub
