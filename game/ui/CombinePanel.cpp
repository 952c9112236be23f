/*
 * Lays out and drives a crafting grid, its output slot and a recipe book. Presses reach CostItems
 * or LayRecipe, which let CraftingGrid move items between the slots and the bag and then refresh
 * the menu. Rebuild matches the grid again and redraws output and book from the result. GiveBack
 * empties the grid into the bag on hide and on destroy.
 */
#include "game/ui/CombinePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BagMenu.h"
#include "game/ui/BagSystem.h"
#include "game/ui/UIParts.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {

CombinePanel* CombinePanel::Create(Engine::Transform* parent) {
  return CreateGrid<CombinePanel>("CombinePanel", parent, "Crafting");
}

void CombinePanel::Initialize() {
  // The press callbacks hold a handle, not this, so a press after the panel is gone finds null and
  // does nothing.
  const Engine::Handle<CombinePanel> self(this);
  if (BagSystem* bag = BagSystem::Instance()) bag->HoldGrid(*this);
  const float gridTop = 230;
  const float gridLeft = -380;
  elements = SlotGrid::Build(transform(), {0.5f, 0.5f}, {gridLeft, gridTop}, side * side, side, {}, [] { return true; });
  // The output sits right of the grid, level with its middle row.
  const float middle = gridTop - SlotGrid::Size(side * side, side).y / 2 + BlockElement::kSize / 2;
  const float outputAt = gridLeft + side * SlotGrid::Pitch + 70;
  SlotGrid::Elements output = SlotGrid::Build(transform(), {0.5f, 0.5f}, {outputAt, middle}, 1, 1,
                                              [self](BlockElement&) {
                                                if (CombinePanel* panel = self.Get()) panel->CostItems();
                                              },
                                              [] { return false; });
  if (!output.empty()) {
    target = output[0];
    if (BlockElement* t = target.Get()) {
      // One past the grid's own indices, 0 to side x side - 1: 4 for the 2 x 2 grid, 9 for the 3 x
      // 3.
      t->Index = side * side;
      t->gameObject()->SetName("Output");
    }
  }
  // The arrow fills the middle of the gap between the grid's last column and the output.
  const float gridRight = gridLeft + SlotGrid::Size(side * side, side).x;
  UIParts::AddRectangle("Arrow", transform(), {0.5f, 0.5f}, {(gridRight + outputAt) / 2, middle - BlockElement::kSize / 2},
                        {(outputAt - gridRight) * 0.6f, 12}, {1, 1, 1, 0.6f});
  // The book: below the grid, in as many rows of six as the frame has room for.
  const float captionAt = gridTop - SlotGrid::Size(side * side, side).y - 34;
  const float bookTop = captionAt - 30;
  // Whole rows that fit between the book's top and the frame's bottom edge less 12, but at least
  // one and at most BookSize / 6 = 2, so the book has 6 or 12 entries.
  const int rows = std::clamp(static_cast<int>((bookTop + SlotPanel::FrameSize.y / 2 - 12) / SlotGrid::Pitch), 1, BookSize / 6);
  Engine::RectTransform* caption = Engine::RectTransform::Create("BookTitle", transform());
  caption->Place({0.5f, 0.5f}, {0, captionAt}, {SlotPanel::FrameSize.x - 40, 44});
  UIParts::AddLabel(caption->transform(), "Recipes you can make", 28)->SetAlignment(Engine::TextAnchor::MiddleLeft);
  bookElements = SlotGrid::Build(transform(), {0.5f, 0.5f}, {-(6 * SlotGrid::Pitch - 8) / 2, bookTop}, rows * 6, 6,
                                 [self](BlockElement& pressed) {
                                   CombinePanel* panel = self.Get();
                                   if (panel == nullptr) return;
                                   panel->LayRecipe(SlotGrid::IndexOf(panel->bookElements, &pressed));
                                 },
                                 [] { return false; });
}

bool CombinePanel::Owns(const BlockElement* element) const {
  return element != nullptr && (element == target.Get() || SlotGrid::IndexOf(bookElements, element) >= 0);
}

void CombinePanel::Rebuild() {
  SlotPanel::Rebuild();
  // Preview reads the recipe this match stores, so the match has to come first.
  grid.Rebuild();
  if (BlockElement* t = target.Get()) t->FreshData(grid.Preview().get());
  book.clear();
  const auto items = Lumo::TableCollection::Get<Table_Item>();
  if (BagSystem* bag = BagSystem::Instance(); bag && items) book = CraftRecipes::Holdable(*items, bag->CountItems(), side);
  for (std::size_t k = 0; k < bookElements.size(); ++k) {
    BlockElement* element = bookElements[k].Get();
    if (element == nullptr) continue;
    const auto shown = k < book.size() ? BagSystem::NewStack(book[k]->ID, book[k]->FromToCount) : nullptr;
    element->FreshData(shown.get());
  }
}

bool CombinePanel::CostItems() {
  BagSystem* bag = BagSystem::Instance();
  const bool crafted = bag && grid.CostItems(*bag);
  // Refreshes even when nothing was crafted, since grid.CostItems may have matched something other
  // than what the output shows.
  if (BagMenu* menu = Menu()) menu->FreshAreas();
  else Rebuild();
  return crafted;
}

bool CombinePanel::LayRecipe(int entry) {
  BagSystem* bag = BagSystem::Instance();
  // Pressing a blank book element gives an entry at or past book.size(), and an element that isn't
  // found a negative one; both are refused.
  if (bag == nullptr || entry < 0 || entry >= static_cast<int>(book.size())) return false;
  const bool laid = grid.LayRecipe(*book[static_cast<std::size_t>(entry)], *bag);
  // A failed lay needs the refresh too, because the grid may already have been handed back to the
  // bag.
  if (BagMenu* menu = Menu()) menu->FreshAreas();
  return laid;
}

void CombinePanel::GiveBack() {
  // An empty grid is skipped, so OnDestroy after OnHide doesn't save the bag a second time.
  if (BagSystem* bag = BagSystem::Instance(); bag && !grid.IsEmpty()) grid.GiveBack(*bag);
}

void CombinePanel::OnHide() {
  GiveBack();
  BagMenu* menu = Menu();
  if (menu && menu->Active()) menu->FreshAreas();
}

void CombinePanel::OnDestroy() { GiveBack(); }

}  // namespace Qub
