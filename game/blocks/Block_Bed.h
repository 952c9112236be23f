#pragma once
// The bed's main half. A bed always takes the cell placed and the cell at -x (Block_BedUp) and
// stores no facing; using either half sleeps, by night only.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Bed : public ObjectBlock {
public:
  // The Block_Bed block for id.
  explicit Block_Bed(uint32_t id) : ObjectBlock(id) {}

  // Dig in Time[0], whatever the hand holds. Main thread.
  float OnRemove(Engine::Int3 worldPosition, bool reset) override;
  // Refused unless the cell at -x is air and the block below is ground (not air, water or a
  // plant); writes the second half at -x, then the bed. Main thread.
  bool OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) override;
  // Makes the bed the revive point (also by day), then sleeps. Main thread.
  bool OnMutual(Engine::Int3 worldPosition, bool reset) override;
  std::optional<Half> OtherHalf(Engine::Int3 cell) const override { return Half{cell + Engine::Int3(-1, 0, 0), BedUp}; }

  // Sleeps till morning: true by night; by day logs "只有晚上才可以碎觉" and returns false, as it
  // does without the UI. Main thread.
  static bool Sleep();
};

}  // namespace Qub
