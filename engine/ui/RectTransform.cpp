#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace Engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(Vec4 margins) {
  anchorMin = Vec2(0, 0);
  anchorMax = Vec2(1, 1);
  pivot = Vec2(0.5f, 0.5f);
  // With the pivot in the middle, the position moves the centre by half the margin difference.
  anchoredPosition = Vec2((margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f);
  sizeDelta = Vec2(-(margins.x + margins.z), -(margins.y + margins.w));
}

Rect RectTransform::GetScreenRect() const {
  if (!laidOut) return Rect();
  // The element's own corners, in its own units, are those of its layout rectangle.
  return map.ToScreen(layoutRect);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  if (!IsShown()) return false;
  local = (screen - map.offset) / map.scale - layoutRect.GetMin();
  return true;
}

}  // namespace Engine
