#pragma once
// Routes pointers to the UI. Each frame, after the devices have their events, Process takes the
// mouse (while its cursor is shown and not in relative mode) and every finger on the touch
// screen, each as a pointer of its own, finds the topmost raycast target under each, and sends
// enter and exit, down, up, click, drag and scroll to the handlers there (PointerEvents.h).
// Several fingers at once each press, drag and click on their own.
//
// It also tells the game whether a pointer is over the UI, so that a tap on a button does not
// also dig: a pointer counts as over the UI while a raycast target is under it, and for the
// whole of a press that began over one. Main thread only.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class InputSystem;

class EventSystem {
public:
  static constexpr std::int64_t kMousePointerId = std::numeric_limits<std::int64_t>::min();

  // The process-wide router, fed by the frame's input phase.
  static EventSystem& Main();

  // Screen pixels a press must move before it becomes a drag.
  float dragThreshold = 10;

  // The mouse takes part unless switched off (when the mouse stands in for a finger, the
  // finger is the pointer).
  void SetMouseEnabled(bool on) { mouseEnabled = on; }

  // Lays the canvases out for the screen size and routes this frame's pointers of the devices.
  void Process(const InputSystem& input, Vec2 screenSize);
  // Forgets every pointer and the selection without sending anything (a scene change).
  void Reset();

  // True while the pointer is over a raycast target or holds a press that began over one.
  bool IsPointerOverUI(std::int64_t pointerId) const;
  bool IsAnyPointerOverUI() const;
  // The object of the topmost raycast target under the pointer this frame; null when none.
  GameObject* GetHovered(std::int64_t pointerId) const;

  // The selected object (the one typing goes to); null when none.
  GameObject* GetSelected() const { return selected.Get(); }
  // Selects the object (null: nothing), telling the old and new ISelectHandler.
  void SetSelected(GameObject* object);

private:
  struct Sample {
    std::int64_t id;
    Vec2 position;
    Vec2 scroll;
    bool pressed;   // went down this frame
    bool released;  // went up this frame
    bool canceled;  // the press is lost: no click
  };
  struct Pointer {
    std::int64_t id = 0;
    bool seen = false;        // sampled this frame
    bool positioned = false;  // has a position to measure motion from
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Handle<GameObject> hovered;
    std::vector<Handle<GameObject>> entered;  // hovered and its parents, sent enter
    Handle<Component> press, click, drag;
    bool pressing = false;
    bool dragging = false;
    bool clickEligible = false;
    bool overUI = false;
    bool pressBeganOverUI = false;
  };

  Pointer& FindOrAdd(std::int64_t id);
  const Pointer* Find(std::int64_t id) const;
  void Route(Pointer& p, const Sample& s);
  void Press(Pointer& p, GameObject* hit, const PointerEvent& e);
  void Move(Pointer& p, const PointerEvent& e);
  void Release(Pointer& p, GameObject* hit, const PointerEvent& e, bool canceled);
  // Sends exit to what the pointer left and enter to what it came onto (hit: null for none).
  void Hover(Pointer& p, GameObject* hit, const PointerEvent& e);
  PointerEvent EventOf(const Pointer& p, Vec2 scroll) const;

  std::vector<Pointer> pointers;
  std::vector<Sample> samples;
  std::vector<Handle<GameObject>> chain;
  Handle<GameObject> selected;
  bool mouseEnabled = true;
};

}  // namespace Engine
