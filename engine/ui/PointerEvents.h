#pragma once
// What the event system tells UI components about a pointer (the mouse or one finger), and the
// handler interfaces a component implements to hear it. The event system finds, for each
// event, the nearest enabled component implementing the interface on the element under the
// pointer or on one of its parents. Main thread only.

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

struct PointerEvent {
  std::int64_t pointerId = 0;  // a finger id, or EventSystem::kMousePointerId
  Vec2 position{0, 0};         // screen pixels from the lower-left corner
  Vec2 delta{0, 0};            // motion since the last frame
  Vec2 pressPosition{0, 0};    // where the current press began
  Vec2 scroll{0, 0};           // wheel steps this frame (mouse only)
};

class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Sent to the component that got the press, wherever the pointer is when it lets go.
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Sent when a press ends over the same handler it began on, unless a drag took the press over.
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Enter and exit go to every element from the one under the pointer up to the root that the
// pointer came onto or left.
class IPointerEnterHandler {
public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class IPointerExitHandler {
public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

// A drag begins once a held pointer has moved the drag threshold from where it was pressed (or
// at once for a handler that wants no threshold), then follows every motion until let go.
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual bool UsesDragThreshold() const { return true; }
};

class IScrollHandler {
public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& event) = 0;
};

// The selected element (a text field being typed in) changes when a press lands on another
// selectable element or on nothing selectable.
class ISelectHandler {
public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

}  // namespace Engine
