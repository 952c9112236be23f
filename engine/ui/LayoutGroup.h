#pragma once
// The base of components that place the children of their element (grid, horizontal row).
// The canvas calls Arrange during each layout, after the element's own rectangle is known and
// before its children are laid out. Children whose objects are inactive are left out; the
// group sets the anchors, pivot, position and size of the others. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

class LayoutGroup : public Component {
public:
  // Space kept free inside the element: left, bottom, right, top.
  Vec4 padding{0, 0, 0, 0};

  // Places the children of the element whose rectangle has the given size.
  virtual void Arrange(RectTransform& element, Vec2 size) = 0;

protected:
  // The children that take part: active objects with a RectTransform, in sibling order. The
  // list is reused between calls.
  const std::vector<RectTransform*>& CollectChildren(RectTransform& element);

private:
  std::vector<RectTransform*> children;
};

}  // namespace Engine
