/*
 * Measures the whole row first and then places children from a running x, so the alignment can
 * shift the row as one block.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void HorizontalLayout::Arrange(RectTransform& element, Vec2 size) {
  const auto& placed = CollectChildren(element);
  if (placed.empty()) return;
  const Vec2 area(size.x - padding.x - padding.z, size.y - padding.y - padding.w);
  const float gaps = spacing * static_cast<float>(placed.size() - 1);
  const float shared = (area.x - gaps) / static_cast<float>(placed.size());
  float total = gaps;
  for (const RectTransform* child : placed) total += stretchWidth ? shared : child->sizeDelta.x;
  // A row wider than the area starts before it: 120 in 100 with alignment 0.5 begins 10 left of
  // the padding. With stretchWidth the total equals area.x, so alignment.x has no effect.
  float x = padding.x + (area.x - total) * alignment.x;
  for (RectTransform* child : placed) {
    const Vec2 childSize(stretchWidth ? shared : child->sizeDelta.x,
                         stretchHeight ? area.y : child->sizeDelta.y);
    const float y = padding.y + (area.y - childSize.y) * alignment.y;
    child->Place(Vec2(0, 0), Vec2(x, y), childSize);
    x += childSize.x + spacing;
  }
}

}  // namespace Engine
