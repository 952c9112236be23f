#pragma once
// The rectangle of a UI element, relative to its parent's rectangle: anchors (fractions of the
// parent's size where the element's corners are pinned), a pivot (the fraction of its own size
// it is placed by and scales around), a position of the pivot from the anchors' reference
// point, and a size added to the anchors' span. Units are the canvas's reference pixels; the
// canvas maps them to screen pixels. The element's scale is its Transform's local scale (x and
// y): a scale of 0 hides the element and everything below it, as screens are hidden. The
// Transform's position and rotation play no part in the UI.
//
// The canvas lays the tree out (Canvas.h); what a layout found is read back here until the next
// layout. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace Engine {

class Transform;

// Element units to screen pixels: screen = offset + scale * point.
struct ScreenMap {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};

  Vec2 ToScreen(Vec2 p) const { return offset + scale * p; }
  Rect ToScreen(const Rect& r) const {
    const Vec2 min = ToScreen(r.GetMin());
    return Rect(min.x, min.y, r.width * scale.x, r.height * scale.y);
  }
  // False when the map squashes an axis to nothing (a hidden element).
  bool IsVisible() const { return scale.x != 0 && scale.y != 0; }
};

class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Makes an active object with a RectTransform as the last child of parent (null: a root of
  // the scene being built). The parent (or scene) owns the object.
  static RectTransform* Create(std::string name, Transform* parent);

  // Pins the element to one point of its parent (anchors and pivot both there), with its pivot
  // at position from that point and the given size.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Fills the parent's rectangle, inset by the margins (left, bottom, right, top).
  void Stretch(Vec4 margins = Vec4(0));

  // The size the last layout gave the element, in its units.
  Vec2 GetSize() const { return Vec2(layoutRect.width, layoutRect.height); }
  // The rectangle of the last layout in the parent's units (lower-left corner and size).
  const Rect& GetLayoutRect() const { return layoutRect; }
  // The element's rectangle on the screen (pixels, origin lower-left) at the last layout;
  // empty when it was not laid out (no canvas above it, or hidden).
  Rect GetScreenRect() const;
  // Screen pixels per unit of the element's content (canvas scale times every scale above).
  Vec2 GetScreenScale() const { return map.scale; }
  // The screen point as a point of the element relative to its lower-left corner; false when
  // the element is hidden or was not laid out.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  // True when the last layout reached the element and it is not scaled to nothing.
  bool IsShown() const { return laidOut && map.IsVisible(); }

private:
  friend class Canvas;
  friend class CanvasWalk;

  Rect layoutRect;  // in the parent's units
  ScreenMap map;    // for the element's own units
  bool laidOut = false;
};

}  // namespace Engine
