#pragma once
// The main bag: its 28 slots. Main thread only.

#include "game/ui/SlotPanel.h"

namespace Qub {

class StorePanel : public SlotPanel {
public:
  static constexpr int Count = 28;
  static constexpr int Columns = 7;

  // A hidden panel under parent (which owns it).
  static StorePanel* Create(Engine::Transform* parent);

  // Makes the 28 slot elements.
  void Initialize() override;
  BagItemData::Slots& Reference() override;

protected:
  // The title the frame shows.
  static constexpr std::string_view Title = "Bag";
  // Slots a row of the frame's content area holds, and where the first row starts.
  static constexpr Engine::Vec2 ContentAt{-(Columns * SlotGrid::Pitch - 8) / 2, 230};

private:
  BagItemData::Slots none;
};

}  // namespace Qub
