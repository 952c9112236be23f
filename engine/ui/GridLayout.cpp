/*
 * Places children in equal cells row by row from the top left, aligning the whole block within the
 * padding.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

void GridLayout::Arrange(RectTransform& element, Vec2 size) {
  const auto& placed = CollectChildren(element);
  if (placed.empty()) return;
  const Vec2 area(size.x - padding.x - padding.z, size.y - padding.y - padding.w);
  const int count = static_cast<int>(placed.size());
  int cols = columns;
  if (cols <= 0) {
    const float step = cellSize.x + spacing.x;
    // A row of n cells has n - 1 gaps, hence the extra spacing: width 320, cells of 100 and gaps
    // of 10 give 330 / 110 = 3.
    cols = step > 0 ? static_cast<int>(std::floor((area.x + spacing.x) / step)) : 1;
  }
  cols = std::clamp(cols, 1, count);
  const int rows = (count + cols - 1) / cols;
  const Vec2 block(cols * cellSize.x + (cols - 1) * spacing.x,
                   rows * cellSize.y + (rows - 1) * spacing.y);
  const float left = padding.x + (area.x - block.x) * alignment.x;
  const float top = size.y - padding.w - (area.y - block.y) * (1 - alignment.y);
  for (int i = 0; i < count; ++i) {
    const int col = i % cols, row = i / cols;
    // Heights count up from the bottom, so a cell's lower edge is row + 1 cells and row gaps below
    // the top.
    const Vec2 at(left + col * (cellSize.x + spacing.x),
                  top - (row + 1) * cellSize.y - row * spacing.y);
    placed[static_cast<std::size_t>(i)]->Place(Vec2(0, 0), at, cellSize);
  }
}

}  // namespace Engine
