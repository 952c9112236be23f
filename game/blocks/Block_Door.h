#pragma once
// The door's lower half; the upper half (Block_DoorUp) stands on it. Using either half opens or
// shuts the door: an open door lets bodies through.

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class Block_Door : public ObjectBlock {
public:
  // The Block_Door block for id.
  explicit Block_Door(uint32_t id) : ObjectBlock(id) {}

  // Refused over air, a plant or water and unless the cell above is air; writes the upper
  // half, then the door facing the player. Main thread.
  bool OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) override;
  // Toggles the door. Main thread.
  bool OnMutual(Engine::Int3 worldPosition, bool reset) override;
  std::optional<Half> OtherHalf(Engine::Int3 cell) const override { return Half{cell + Engine::Int3(0, 1, 0), DoorUp}; }
  // Both cells, from the lower one up.
  std::optional<ModelBox> GetModelBox() const override { return ModelBox{{0, 0.5f, 0}, {1, 2, 1}, false}; }
  // A door without its model still opens and shuts: its object gets a DoorEntity over the
  // stand-in box.
  void OnObjectCreated(Engine::GameObject& object, Engine::Int3 worldPos) const override;

  // Opens the shut door whose lower half is at cell, or shuts the open one (DoorEntity); false
  // when its object is not there yet. Main thread.
  static bool ChangeDoorState(Engine::Int3 cell);
  // Whether the door whose lower half is at cell is open (false without its object).
  // Main thread.
  static bool IsDoorOpen(Engine::Int3 cell);
};

}  // namespace Qub
