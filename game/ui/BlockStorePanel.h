#pragma once
// A box's 20 slots, read from the world's block storage when the box opens and written back
// after every change (and when it closes), so the save always holds what the box holds; a box
// opened for the first time stores its empty array at once. Main thread only.

#include "engine/core/Math.h"
#include "game/ui/SlotPanel.h"

namespace Qub {

class BlockStorePanel : public SlotPanel {
public:
  static constexpr int Length = 20;

  // What SetState takes: the box's chunk and cell.
  struct Target {
    Engine::Int3 chunk;
    Engine::Int3 cell;
  };

  // A hidden panel under parent (which owns it).
  static BlockStorePanel* Create(Engine::Transform* parent);

  void Initialize() override;
  // Opens the box of a Target: its slots from storage, then shows the panel.
  void SetState(const std::any& state) override;
  BagItemData::Slots& Reference() override { return items; }
  // Refreshes the slots and writes them to storage.
  void Rebuild() override;
  // Writes the slots to storage while a box is open.
  void Store() override;
  // The cell of the open box.
  Engine::Int3 WorldPos() const { return worldPos; }

protected:
  void OnHide() override;

private:
  // Cross-fades the open box's lid to the state (Consts::Animation).
  void SwitchLid(int hash) const;

  BagItemData::Slots items = BagItemData::Slots(Length);
  Engine::Int3 chunkEntity{0, 0, 0};
  Engine::Int3 worldPos{0, 0, 0};
  bool open = false;
};

}  // namespace Qub
