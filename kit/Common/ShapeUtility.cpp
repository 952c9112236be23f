/*
 * Labels one connected region of zero cells by a depth-first walk over a stack of pending cells.
 */
#include "kit/Common/ShapeUtility.h"

namespace Lumo {

void ShapeUtility::Search(int x, int y, int markValue, Shape<int>& map) {
  if (markValue == 0 || map(x, y) != 0) return;
  std::vector<Engine::Int2> pending{{x, y}};
  while (!pending.empty()) {
    const Engine::Int2 cell = pending.back();
    pending.pop_back();
    // Several neighbours can push the same cell before it is popped; the later copies are dropped
    // here.
    if (map[cell] != 0) continue;
    map[cell] = markValue;
    const auto visit = [&](int nx, int ny) {
      if (map(nx, ny) == 0) pending.emplace_back(nx, ny);
    };
    if (cell.x < map.Width() - 1) visit(cell.x + 1, cell.y);
    if (cell.y < map.Height() - 1) visit(cell.x, cell.y + 1);
    if (cell.x > 0) visit(cell.x - 1, cell.y);
    if (cell.y > 0) visit(cell.x, cell.y - 1);
  }
}

}  // namespace Lumo
