#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

// The shift along one axis that keeps [lo, lo + length] covering the view, or pinned to its
// start (high end when pinHigh: the top) when it is shorter than the view.
float ClampAxis(float lo, float length, float viewLo, float viewLength, float wanted, bool pinHigh) {
  if (length <= viewLength) return pinHigh ? (viewLo + viewLength) - (lo + length) : viewLo - lo;
  return std::clamp(wanted, viewLo + viewLength - length - lo, viewLo - lo);
}

}  // namespace

RectTransform* ScrollView::GetViewport() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vec2 ScrollView::ClampShift(const Rect& at, Vec2 wanted) const {
  const RectTransform* v = GetViewport();
  if (!v) return Vec2(0, 0);
  // The content is the viewport's child, so both rectangles are in the viewport's units.
  const Rect view = v->GetLayoutRect();
  Vec2 shift(0, 0);
  shift.x = ClampAxis(at.x, at.width, view.x, view.width, horizontal ? wanted.x : 0, false);
  shift.y = ClampAxis(at.y, at.height, view.y, view.height, vertical ? wanted.y : 0, true);
  return shift;
}

Vec2 ScrollView::GetNormalizedPosition() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = GetViewport();
  if (!c || !v) return Vec2(0, 0);
  const Rect at = c->GetLayoutRect(), view = v->GetLayoutRect();
  Vec2 n(0, 0);
  if (at.width > view.width) n.x = (view.x - at.x) / (at.width - view.width);
  if (at.height > view.height) n.y = (view.y - at.y) / (at.height - view.height);
  return glm::clamp(n, Vec2(0, 0), Vec2(1, 1));
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  RectTransform* c = content.Get();
  const RectTransform* v = GetViewport();
  if (!c || !v) return;
  const Rect at = c->GetLayoutRect(), view = v->GetLayoutRect();
  const Vec2 n = glm::clamp(position, Vec2(0, 0), Vec2(1, 1));
  const Vec2 wantedMin(view.x - n.x * (at.width - view.width),
                       view.y - n.y * (at.height - view.height));
  c->anchoredPosition += ClampShift(at, wantedMin - at.GetMin());
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  const RectTransform* c = content.Get();
  dragging = c != nullptr;
  if (!c) return;
  dragStartPosition = c->anchoredPosition;
  dragStartRect = c->GetLayoutRect();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  RectTransform* c = content.Get();
  const RectTransform* v = GetViewport();
  if (!dragging || !c || !v) return;
  const Vec2 scale = v->GetScreenScale();
  if (scale.x == 0 || scale.y == 0) return;
  // Measured from where the press began, so the content follows the pointer exactly.
  const Vec2 moved = (event.position - event.pressPosition) / scale;
  c->anchoredPosition = dragStartPosition + ClampShift(dragStartRect, moved);
}

void ScrollView::OnScroll(const PointerEvent& event) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 steps = event.scroll;
  // A wheel that only turns one way scrolls whichever axis the view has.
  if (horizontal && !vertical && steps.x == 0) steps.x = -steps.y;
  // Turning the wheel away from the player shows what is above: the content moves down.
  const Vec2 wanted(-steps.x * scrollSensitivity, -steps.y * scrollSensitivity);
  c->anchoredPosition += ClampShift(c->GetLayoutRect(), wanted);
}

}  // namespace Engine
