#pragma once
// Algorithms on Shape: exact sub-rectangle search (recipes in a crafting grid) and labelling of
// the free regions left around an inner shape laid into an outer one. Pure functions; any
// thread that owns the shapes.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "kit/Common/Shape.h"
#include "kit/Common/Utilities.h"

namespace Lumo {

class ShapeUtility {
public:
  // Whether target occurs in self at some offset, every cell equal (translation only; target's
  // "empty" cells must match equal cells too).
  template <class T>
  static bool Contains(const Shape<T>& self, const Shape<T>& target) {
    if (self.Height() < target.Height() || self.Width() < target.Width()) return false;
    for (int a = 0; a <= self.Width() - target.Width(); ++a)
      for (int b = 0; b <= self.Height() - target.Height(); ++b)
        if (MatchesAt(self, target, a, b)) return true;
    return false;
  }

  // The label map of outer (only its size is used) with inner laid in at innterPosition: 1 for
  // each cell of inner whose value satisfies full, and 2, 3, ... for each 4-connected region of
  // the other cells, numbered in the order Foreach meets them. Nothing, with an error line, when
  // inner has more cells than outer or does not fit at that position (a negative position does
  // not fit either).
  template <class T, class P>
  static std::optional<Shape<int>> GetMapShape(const Shape<T>& outer, const Shape<T>& inner,
                                               Engine::Int2 innterPosition, P&& full) {
    if (outer.Count() < inner.Count()) {
      ShapeLog.Error("outer is smaller than inner!");
      return std::nullopt;
    }
    if (outer.Width() < inner.Width() + innterPosition.x ||
        outer.Height() < inner.Height() + innterPosition.y || innterPosition.x < 0 ||
        innterPosition.y < 0) {
      ShapeLog.Error("Innter Start Position is not right");
      return std::nullopt;
    }
    Shape<int> mark(outer.Size());
    inner.Foreach([&](int i, int j, const T& value) {
      if (std::invoke(full, value)) mark(i + innterPosition.x, j + innterPosition.y) = 1;
    });
    int label = 2;
    for (int i = 0; i < mark.Width(); ++i) {
      for (int j = 0; j < mark.Height(); ++j) {
        if (mark(i, j) != 0) continue;
        Search(i, j, label, mark);
        ++label;
      }
    }
    return mark;
  }

  // Flood fill: sets every 0 cell 4-connected to (x, y) to markValue. Uses an explicit stack,
  // so large regions cannot overflow the call stack. A markValue of 0 would never finish and
  // does nothing; a start outside the map throws std::out_of_range.
  static void Search(int x, int y, int markValue, Shape<int>& map);

private:
  template <class T>
  static bool MatchesAt(const Shape<T>& self, const Shape<T>& target, int a, int b) {
    for (int k = 0; k < target.Width(); ++k)
      for (int l = 0; l < target.Height(); ++l)
        if (!(target(k, l) == self(a + k, b + l))) return false;
    return true;
  }
};

}  // namespace Lumo
