/*
 * Supplies the shared parts of a graphic: its cached RectTransform, tinted colour and rectangular
 * hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
  // Looked up again while the cached handle is dead, so a RectTransform added later is still
  // found.
  if (!rect.IsAlive()) rect = gameObject()->GetComponent<RectTransform>();
  return rect.Get();
}

Color Graphic::GetDrawColor() const {
  return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
}

bool Graphic::HitTest(Vec2 screenPoint) const {
  const RectTransform* r = rectTransform();
  return r && r->IsShown() && r->GetScreenRect().Contains(screenPoint);
}

}  // namespace Engine
