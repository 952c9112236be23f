#pragma once
// Places the children side by side from left to right with a gap between them. A child keeps
// its own width unless stretchWidth shares the padded width out equally, and its own height
// unless stretchHeight fills the padded height; the row sits in the padded area by the
// alignment (0, 0.5: left, middle).

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalLayout : public LayoutGroup {
public:
  float spacing = 0;
  Vec2 alignment{0, 0.5f};
  bool stretchWidth = false;
  bool stretchHeight = false;

  void Arrange(RectTransform& element, Vec2 size) override;
};

}  // namespace Engine
