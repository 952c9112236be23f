#pragma once
// The hotbar's selection: which of its nine slots is the hand, moved by the number keys 1-9
// and the mouse wheel, and the two operations the hand performs on the selected stack. The
// play screen draws the bar; this is its model. Main thread only.

#include <cstdint>

#include "game/core/Singleton.h"

namespace Qub {

class BagItemData;

class BagBarElement : public Singleton<BagBarElement> {
public:
  // The selected hotbar slot, 0..8.
  int Selected() const { return selected; }
  // Selects slot index; an index outside 0..8 is ignored.
  void Select(int index);

  // The item id in the selected slot; 255 when the slot is empty or there is no bag.
  std::uint32_t GetCurrentHighlighted() const;
  // Wears the selected stack by amount when it is a tool; a tool whose durability falls to 0 or
  // below leaves its slot. A stack without wear is left alone (the selection may have changed
  // since the hand looked at it). True when a tool was worn.
  bool CostDurable(int amount);

protected:
  void Update() override;

private:
  // The stack in the selected slot, or null.
  BagItemData* SelectedStack() const;

  int selected = 0;
};

}  // namespace Qub
