/*
 * Lays out slot elements in a grid and fills them from a slot array by position. The class holds
 * no state: Build returns handles that the caller keeps and passes back to Fresh and IndexOf,
 * which skip or fail to match elements that have since gone.
 */
#include "game/ui/SlotGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

namespace Qub {

Engine::Vec2 SlotGrid::Size(int count, int columns) {
  // Rounds up to full rows: 27 slots in 9 columns give 35 / 9 = 3 rows, and 28 give 36 / 9 = 4.
  const int rows = (count + columns - 1) / std::max(columns, 1);
  // Pitch includes the gap of 8 after a slot, and the last one has none.
  return {static_cast<float>(columns) * Pitch - 8, static_cast<float>(rows) * Pitch - 8};
}

SlotGrid::Elements SlotGrid::Build(Engine::Transform* parent, Engine::Vec2 anchor, Engine::Vec2 position, int count,
                                   int columns, const BlockElement::PointDown& onPointDown,
                                   const std::function<bool()>& canPut) {
  Engine::RectTransform* box = Engine::RectTransform::Create("Slots", parent);
  box->Place(anchor, position, Size(count, columns));
  // Makes position the box's upper left corner.
  box->pivot = {0, 1};
  auto* grid = box->gameObject()->AddComponent<Engine::GridLayout>();
  grid->cellSize = Engine::Vec2(BlockElement::kSize);
  grid->spacing = Engine::Vec2(8);
  grid->columns = columns;
  Elements elements;
  for (int k = 0; k < count; ++k) {
    Engine::GameObject* slot = Engine::Instantiate(BlockElement::Build, box->transform());
    auto* element = slot ? slot->GetComponent<BlockElement>() : nullptr;
    // A slot that could not be made is left out, so the result may be shorter than count and
    // callers should check before indexing.
    if (element == nullptr) continue;
    element->Initialize(k, onPointDown, canPut);
    elements.emplace_back(element);
  }
  return elements;
}

void SlotGrid::Fresh(const Elements& elements, const BagItemData::Slots& slots) {
  for (std::size_t k = 0; k < elements.size(); ++k)
    if (BlockElement* element = elements[k].Get()) element->FreshData(k < slots.size() ? slots[k].get() : nullptr);
}

int SlotGrid::IndexOf(const Elements& elements, const BlockElement* element) {
  for (std::size_t k = 0; k < elements.size(); ++k)
    if (elements[k].Get() == element) return static_cast<int>(k);
  return -1;
}

}  // namespace Qub
