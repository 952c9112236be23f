#pragma once
// An item that is no block, shown as a voxel model of its icon: ids without a block row.

#include "game/blocks/Block.h"

namespace Qub {

class VoxelBlock : public Block {
public:
  // The shape of id; rows come from the registry's tables.
  explicit VoxelBlock(uint32_t id) : Block(id) {}

  // Replaces data with the icon description of the item; the arguments are ignored. Main
  // thread (it loads the icon).
  void GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                    Engine::Int3 position, Engine::Vec3 forward, bool isSingleItem) override;
  bool IsTransparent() const override { return true; }
  // Eating, while Put is held on nothing usable: reset restarts the meal; food (EnergyAddition
  // above 0) eaten by a hungry player for 1.5 s takes one from the selected hotbar slot and
  // restores that much hunger. True always, so a held item is never placed. Main thread.
  bool OnMutual(Engine::Int3 worldPosition, bool reset) override;

  // Seconds of held Put a meal takes.
  static constexpr float EatTime = 1.5f;
};

}  // namespace Qub
