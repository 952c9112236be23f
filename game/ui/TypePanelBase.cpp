/*
 * Turns the item table into a scrolling grid of pressable entries. Books makes the stacks that all
 * catalogues draw from, Initialize picks those of this tab and builds one element for each, and a
 * press goes through AddToBag, which finds the entry by the element's position, fills the bag and
 * refreshes the menu.
 */
#include "game/ui/TypePanelBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/blocks/Block.h"
#include "game/ui/BagMenu.h"
#include "game/ui/BagSystem.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {

const BagItemData::Slots& TypePanelBase::Books() {
  // The first call fixes the list for the rest of the process, so the item table must be loaded by
  // then; without it the list stays empty.
  static const BagItemData::Slots books = [] {
    BagItemData::Slots made;
    if (const auto items = Lumo::TableCollection::Get<Table_Item>())
      for (const auto& row : items->allItemConfigs) made.push_back(BagSystem::NewStack(row.ID, 1));
    return made;
  }();
  return books;
}

void TypePanelBase::Initialize() {
  const std::string type = TypeName();
  selfBooks.clear();
  for (const auto& book : Books()) {
    const Block* block = Block::Create(book->id);
    // An empty type takes every entry, even one without a block or item data; a named tab needs
    // both to compare the type.
    if (type.empty() || (block && block->item && block->item->Type == type)) selfBooks.push_back(book);
  }
  // A viewport below the title that clips a grid as long as the entries need.
  Engine::RectTransform* viewport = Engine::RectTransform::Create("Viewport", transform());
  viewport->Stretch(Engine::Vec4(20, 20, 20, 80));
  viewport->gameObject()->AddComponent<Engine::RectMask>();
  viewport->gameObject()->AddComponent<Engine::Image>()->color = Engine::Color(0, 0, 0, 0.01f);
  Engine::RectTransform* content = Engine::RectTransform::Create("Content", viewport->transform());
  // Rounds up so a part-filled last row gets its full height: with 7 columns, 15 entries give (15
  // + 6) / 7 = 3 rows, and no entries give 0.
  const int rows = (static_cast<int>(selfBooks.size()) + Columns - 1) / Columns;
  // Anchored and pivoted at the top edge, the content keeps its first row in place and grows
  // downwards; the zero width delta makes it as wide as the viewport.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, rows * SlotGrid::Pitch};
  auto* grid = content->gameObject()->AddComponent<Engine::GridLayout>();
  grid->cellSize = Engine::Vec2(BlockElement::kSize);
  grid->spacing = Engine::Vec2(8);
  grid->columns = Columns;
  grid->alignment = {0.5f, 1};
  auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollView>();
  scroll->SetContent(content);
  scroll->SetViewport(viewport);
  scrollRect = scroll;
  const Engine::Handle<TypePanelBase> self(this);
  elements.clear();
  for (int k = 0; k < static_cast<int>(selfBooks.size()); ++k) {
    Engine::GameObject* slot = Engine::Instantiate(BlockElement::Build, content->transform());
    auto* element = slot ? slot->GetComponent<BlockElement>() : nullptr;
    if (element == nullptr) continue;
    element->Initialize(k, [self](BlockElement& pressed) {
      if (TypePanelBase* panel = self.Get()) panel->AddToBag(pressed);
    }, false);
    elements.emplace_back(element);
  }
}

void TypePanelBase::OnShow() {
  // Each opening starts from the same scroll position, not from where the player left it.
  if (Engine::ScrollView* scroll = scrollRect.Get()) scroll->SetNormalizedPosition({0, 1});
  Rebuild();
}

void TypePanelBase::AddToBag(const BlockElement& element) {
  const int index = SlotGrid::IndexOf(elements, &element);
  BagSystem* bag = BagSystem::Instance();
  if (index < 0 || index >= static_cast<int>(selfBooks.size()) || bag == nullptr) return;
  const std::uint32_t id = selfBooks[static_cast<std::size_t>(index)]->id;
  // The lower bound of 1 makes a press ask for at least one item even when the capacity is
  // reported as 0.
  bag->TryAddItem(id, std::max(BagSystem::Capacity(id), 1));
  if (BagMenu* menu = Menu()) menu->FreshAreas();
}

}  // namespace Qub
