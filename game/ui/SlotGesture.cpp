/*
 * Turns the slot held down in each frame into selections, moves, gathers and splits on the bag.
 * Step runs once a frame and passes a new press to Press exactly once; the check flag blocks
 * repeats until release. The source slot and the split count outlive the release, so the next tap
 * can act as the target. Hooks may be left empty, as each is tested before its call.
 */
#include "game/ui/SlotGesture.h"

#include <algorithm>
#include <cmath>

#include "game/ui/BagSystem.h"
#include "game/ui/IBlockArea.h"

namespace Qub {

BagItemData* SlotGesture::Slot::Stack() const {
  if (area == nullptr || index < 0 || index >= static_cast<int>(area->Reference().size())) return nullptr;
  BagItemData* stack = area->Reference()[static_cast<std::size_t>(index)].get();
  // An id of 255 or a count of 0 is treated as an empty slot. The pointer is borrowed from the
  // area's array.
  return stack && stack->id != 255 && stack->count > 0 ? stack : nullptr;
}

// The highlight hook needs the source, so it runs before from is emptied.
void SlotGesture::ClearSelection() {
  if (from && hooks.highlight) hooks.highlight(from, false);
  from = {};
  if (splitShown && hooks.hideSplitBar) hooks.hideSplitBar();
  splitShown = false;
}

void SlotGesture::ClearSelectionIn(const IBlockArea* area) {
  if (from.area == area) ClearSelection();
}

void SlotGesture::ArmSplit(Slot slot, int count, float pointerX) {
  ClearSelection();
  BagItemData* stack = slot.Stack();
  if (stack == nullptr) return;
  from = slot;
  if (hooks.highlight) hooks.highlight(from, true);
  // Stack() returned a stack of at least one, so the bounds are valid; a count of 0 becomes 1.
  splitCount = std::clamp(count, 1, stack->count);
  pointer = pointerX;
  splitShown = true;
  if (hooks.showSplitBar) hooks.showSplitBar(from);
  if (hooks.updateSplitBar) hooks.updateSplitBar(splitCount, stack->count);
}

void SlotGesture::Step(BagSystem& bag, Slot pressed, bool throwAway, double now, float pointerX) {
  // A craft or a smelter may have emptied the source since the last frame.
  if (from && from.Stack() == nullptr) ClearSelection();

  if (throwAway) {
    if (!from) return;
    if (hooks.highlight) hooks.highlight(from, false);
    // The stack leaves the slot and the bag is saved before the hook receives it, so the hook
    // already finds the slot empty.
    std::shared_ptr<BagItemData> stack = std::move(from.area->Reference()[static_cast<std::size_t>(from.index)]);
    from.area->Reference()[static_cast<std::size_t>(from.index)].reset();
    bag.SaveBagItems();
    from = {};
    ClearSelection();
    if (hooks.throwAway) hooks.throwAway(std::move(stack));
    if (hooks.freshAreas) hooks.freshAreas();
    return;
  }

  if (pressed && !check) Press(bag, pressed, now);

  // Long press on the source: the split bar.
  if (pressed && check && from && pressed == from && !splitShown && now - lastPointerTime >= PointerTime) {
    if (BagItemData* stack = from.Stack(); stack && stack->count > 1) {
      pointer = pointerX;
      splitShown = true;
      splitCount = stack->count;
      if (hooks.showSplitBar) hooks.showSplitBar(from);
    }
  }

  // Only the press ends here; the source and an open split bar stay for the next tap.
  if (!pressed) {
    check = false;
    return;
  }
  if (check && splitShown && pressed == from) {
    BagItemData* stack = from.Stack();
    if (stack == nullptr) return;
    const int count = stack->count;
    const float dx = pointerX - pointer;
    // With 64 items, no movement gives 200 / 400 * 64 = 32, and 100 to the right gives 48. Halves
    // round to even by default, so 5 items start at 2.
    const double value = std::nearbyint((std::max(dx, -SlideRange) + SlideRange) / (2 * SlideRange) * count);
    // The far left computes 0 and is raised to 1; sliding past the right end is cut to the whole
    // stack.
    splitCount = value <= 0 ? 1 : value > count ? count : static_cast<int>(value);
    if (hooks.updateSplitBar) hooks.updateSplitBar(splitCount, count);
  }
}

void SlotGesture::Press(BagSystem& bag, Slot pressed, double now) {
  check = true;
  if (from && hooks.highlight) hooks.highlight(from, false);
  if (from && pressed == from && now - lastPointerTime <= PointerTime && !splitShown) {
    bag.UpdateItemData(*from.area, from.index, hooks.activeAreas ? hooks.activeAreas() : std::span<IBlockArea* const>{});
    ClearSelection();
    if (hooks.freshAreas) hooks.freshAreas();
    lastPointerTime = now;
    return;
  }
  // Also starts the long-press clock: a press at 10.0 opens the split bar from 11.0 on.
  lastPointerTime = now;
  if (!from) {
    if (pressed.Stack() == nullptr) return;
    from = pressed;
    if (hooks.highlight) hooks.highlight(from, true);
    return;
  }
  if (splitShown) {
    if (hooks.hideSplitBar) hooks.hideSplitBar();
    splitShown = false;
    const BagItemData* stack = from.Stack();
    // The source may have shrunk since the bar was set.
    const int count = stack ? std::min(splitCount, stack->count) : 0;
    // A count of 0 means the source is gone, and then nothing moves.
    if (count > 0) bag.UpdateItemData(*from.area, from.index, *pressed.area, pressed.index, count);
  } else {
    bag.UpdateItemData(*from.area, from.index, *pressed.area, pressed.index);
  }
  ClearSelection();
  if (hooks.freshAreas) hooks.freshAreas();
}

}  // namespace Qub
