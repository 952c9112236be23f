#pragma once
// A crafting grid with its output slot and a recipe book: the bag's own 2 x 2 grid, and the
// base of the crafting table's 3 x 3 one. The output shows what the grid makes; pressing it
// crafts once (CraftingGrid's rules). The book lists the recipes whose ingredients the bag
// holds; pressing one lays its pattern into the grid from the bag. Hiding the panel hands the
// grid back to the bag; until then the bag holds the grid (HoldGrid), so every save keeps its
// stacks as the player's. Main thread only.

#include <vector>

#include "game/ui/CraftingGrid.h"
#include "game/ui/SlotPanel.h"

namespace Qub {

class CombinePanel : public SlotPanel {
public:
  // Entries the recipe book shows at most (fewer below a grid that leaves less room).
  static constexpr int BookSize = 12;

  // A hidden panel under parent (which owns it) with the bag's 2 x 2 grid.
  static CombinePanel* Create(Engine::Transform* parent);

  void Initialize() override;
  BagItemData::Slots& Reference() override { return grid.datas; }
  // Refreshes the slots, matches the grid, shows the output and the book.
  void Rebuild() override;
  bool Owns(const BlockElement* element) const override;

  // Crafts once (the output pressed); true when it crafted.
  bool CostItems();
  // Lays the book's entry-th recipe into the grid; true when laid.
  bool LayRecipe(int entry);
  // Hands the grid back to the bag (closing, pausing, leaving the world).
  void GiveBack();

  CraftingGrid& Grid() { return grid; }
  BlockElement* Target() const { return target.Get(); }
  // The recipes the book shows now, in table order.
  const std::vector<const Table_Item::ItemConfig*>& Book() const { return book; }

  // A grid of gridSide x gridSide slots.
  explicit CombinePanel(int gridSide = 2) : grid(gridSide * gridSide), side(gridSide) {}

protected:
  void OnHide() override;
  void OnDestroy() override;

  template <class T>
  static T* CreateGrid(std::string_view name, Engine::Transform* parent, std::string_view title) {
    return MakeFrame<T>(name, parent, title);
  }

private:
  CraftingGrid grid;
  int side;
  Engine::Handle<BlockElement> target;
  SlotGrid::Elements bookElements;
  std::vector<const Table_Item::ItemConfig*> book;
};

}  // namespace Qub
