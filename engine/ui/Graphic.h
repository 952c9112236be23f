#pragma once
// The base of everything a canvas draws on an element (image, raw image, text); an element
// carries at most one. A graphic that
// is a raycast target catches pointers over its rectangle, so the element it sits on (and the
// handlers above it) receive the events, and the pointer counts as over the UI. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace Engine {

class RectTransform;
class SpriteBatch;

class Graphic : public Component {
public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // The element's rectangle (on the same object); null when the object has none.
  RectTransform* rectTransform() const;

  // A colour the drawn colour is multiplied by, which buttons set for their states.
  void SetTint(const Color& value) { tint = value; }
  const Color& GetTint() const { return tint; }
  // color times tint.
  Color GetDrawColor() const;

  // Draws into the batch over the element's screen rectangle; pixelScale is screen pixels per
  // element unit.
  virtual void Draw(SpriteBatch& batch, const Rect& screen, Vec2 pixelScale) = 0;
  // True when the screen point is one this graphic catches (the rectangle by default).
  virtual bool HitTest(Vec2 screenPoint) const;
  // True when it paints every pixel of its rectangle fully opaque, so nothing drawn before it
  // there shows (none by default).
  virtual bool IsOpaque() const { return false; }

private:
  Color tint{1, 1, 1, 1};
  mutable Handle<RectTransform> rect;
};

}  // namespace Engine
