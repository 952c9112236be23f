#pragma once
// The bag menu's touch gestures over slot areas, fed once per frame with the slot pressed now:
//   - tap a stack, then a target slot: move, swap or merge (the bag's rules);
//   - tap the source again within PointerTime: gather its kind from the shown areas;
//   - hold the source for PointerTime: the split bar opens; sliding sideways sets the count
//     (200 units left gives 1, 200 right the whole stack); the next tapped target takes that
//     many;
//   - with a source chosen, press the throw-away element: the stack leaves the bag.
// Every slot knows its own area, so the hotbar strip takes part like any panel. The selection
// is cleared by every finished gesture and whenever its slot empties. Main thread only.

#include <functional>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "game/data/BagItemData.h"

namespace Qub {

class BagSystem;
class IBlockArea;

class SlotGesture {
public:
  // Seconds: the double-tap window and the long-press time.
  static constexpr double PointerTime = 1.0;
  // The split bar's reach either side of where it opened, in canvas units.
  static constexpr float SlideRange = 200;

  // One slot (area and index), or none.
  struct Slot {
    IBlockArea* area = nullptr;
    int index = -1;
    explicit operator bool() const { return area != nullptr; }
    bool operator==(const Slot&) const = default;
    // The stack in the slot, or null.
    BagItemData* Stack() const;
  };

  // What the menu around the gestures does: the shown areas (gather looks there), refreshing
  // them, the highlight of the source, the split bar and throwing a stack away.
  struct Hooks {
    std::function<std::span<IBlockArea* const>()> activeAreas;
    std::function<void()> freshAreas;
    std::function<void(Slot, bool)> highlight;
    std::function<void(Slot)> showSplitBar;          // above the source
    std::function<void(int, int)> updateSplitBar;    // count, of
    std::function<void()> hideSplitBar;
    std::function<void(std::shared_ptr<BagItemData>)> throwAway;
  };

  explicit SlotGesture(Hooks menuHooks) : hooks(std::move(menuHooks)) {}

  // One frame: pressed is the slot held down now (none when nothing is, or the press is on an
  // element that refuses input), throwAway whether the held element is the throw-away one,
  // now the unscaled time, pointerX the pointer's x in canvas units.
  void Step(BagSystem& bag, Slot pressed, bool throwAway, double now, float pointerX);
  // Forgets the source (its highlight goes) and hides the split bar.
  void ClearSelection();
  // Forgets the source when it lies in area (its panel is leaving).
  void ClearSelectionIn(const IBlockArea* area);
  // Makes slot the source with the split bar open at count (the mouse's right click: half).
  void ArmSplit(Slot slot, int count, float pointerX);

  Slot Source() const { return from; }
  bool SplitShown() const { return splitShown; }
  int SplitCount() const { return splitCount; }

private:
  void Press(BagSystem& bag, Slot pressed, double now);

  Hooks hooks;
  Slot from;
  double lastPointerTime = -1e9;
  float pointer = 0;   // pointer x where the split bar opened
  bool check = false;  // the current press was handled
  bool splitShown = false;
  int splitCount = 1;
};

}  // namespace Qub
