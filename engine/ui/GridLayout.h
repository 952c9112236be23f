#pragma once
// Places the children in cells of one size, row by row from the upper left, with a fixed number
// of columns or as many as fit. The block of cells sits in the padded area by the alignment
// (0, 1: upper left; 0.5, 0.5: centred).

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayout : public LayoutGroup {
public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  // Columns; 0 fits as many as the width holds (at least one).
  int columns = 0;
  Vec2 alignment{0, 1};

  void Arrange(RectTransform& element, Vec2 size) override;
};

}  // namespace Engine
