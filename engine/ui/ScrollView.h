#pragma once
// Shows a part of a content element through a viewport and moves the content when a pointer
// drags over it or the mouse wheel turns over it. The content never leaves a gap: it moves only
// as far as it reaches past the viewport, and content smaller than the viewport stays at its
// top left. The content must be a child of the viewport; give the viewport a RectMask so the
// rest is hidden. A press that starts on a button in the content and then drags scrolls
// instead of clicking. Main thread only.

#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
  bool horizontal = false;
  bool vertical = true;
  // Units moved per wheel step.
  float scrollSensitivity = 40;

  void SetContent(RectTransform* rect) { content = rect; }
  // Null: the scroll view's own element.
  void SetViewport(RectTransform* rect) { viewport = rect; }

  // Where the content stands as laid out last: 0 at the left / bottom end, 1 at the right /
  // top end; 0 on an axis where the content fits.
  Vec2 GetNormalizedPosition() const;
  // Moves the content there (takes effect at the next layout).
  void SetNormalizedPosition(Vec2 position);

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

private:
  RectTransform* GetViewport() const;
  // The shift (in content units) that moves content laid out at `at` by `wanted`, kept so no
  // gap opens.
  Vec2 ClampShift(const Rect& at, Vec2 wanted) const;

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  Vec2 dragStartPosition{0, 0};
  Rect dragStartRect;
  bool dragging = false;
};

}  // namespace Engine
