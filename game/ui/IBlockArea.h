#pragma once
// One area of slots on screen (the hotbar, the bag, the equipment, a box, a crafting grid): the
// view of one slot array that the bag's move operations work on. The bag's own areas answer
// with the bag's arrays themselves, so a change through the area changes the bag.
// Main thread only.

#include <string>

#include "game/data/BagItemData.h"

namespace Qub {

class BlockElement;

class IBlockArea {
public:
  virtual ~IBlockArea() = default;

  // Whether the area is shown now.
  virtual bool Active() const = 0;
  // The slot array the area shows; owned by whoever owns the area's data.
  virtual BagItemData::Slots& Reference() = 0;
  // Whether items may be put into slot index (a catalogue or a result slot refuses).
  virtual bool CanInput(int index) const { return index >= 0; }
  // Whether the stack entering (null: the slot is emptied) may be put into slot index by a move
  // or a swap: the rule tests the item that would enter, not the one the slot holds.
  virtual bool Accepts(int index, const BagItemData* /*entering*/) const { return CanInput(index); }
  // Refreshes the display from the array.
  virtual void Rebuild() {}
  // Writes the array where the save finds it, for an area that keeps it outside the bag (a
  // box's or a smelter's block storage); a move calls it at once, not when the fly-over lands,
  // so no save sees a stack in neither place. The bag's own areas are saved by the bag.
  virtual void Store() {}
  // The element that shows slot index, or null when the area draws none; a move between two
  // drawn slots flies over before the areas are refreshed.
  virtual BlockElement* Element(int /*index*/) { return nullptr; }
  // The area's name in log lines.
  virtual std::string ToString() const = 0;

  // The area under the pointer, or null; set by the areas as the pointer enters and leaves.
  static inline IBlockArea* EnterArea = nullptr;
};

}  // namespace Qub
