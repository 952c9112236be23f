#pragma once
// Rows of slot elements for the bag's panels: built from the slot template in a grid, and
// refreshed from a slot array. Main thread only.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/data/BagItemData.h"
#include "game/ui/BlockElement.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace Qub {

class SlotGrid {
public:
  using Elements = std::vector<Engine::Handle<BlockElement>>;
  // Distance between two slots' centres, in reference pixels.
  static constexpr float Pitch = BlockElement::kSize + 8;

  // A container under parent, its upper left corner at position from anchor, holding count
  // slot elements in rows of columns; element k has index k, the press action and canPut.
  static Elements Build(Engine::Transform* parent, Engine::Vec2 anchor, Engine::Vec2 position, int count,
                        int columns, const BlockElement::PointDown& onPointDown, const std::function<bool()>& canPut);
  // The size a grid of count slots in rows of columns takes.
  static Engine::Vec2 Size(int count, int columns);
  // Shows slot k of slots on element k (nothing where the array is shorter).
  static void Fresh(const Elements& elements, const BagItemData::Slots& slots);
  // The index of element in elements, or -1.
  static int IndexOf(const Elements& elements, const BlockElement* element);
};

}  // namespace Qub
