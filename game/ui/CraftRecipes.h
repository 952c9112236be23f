#pragma once
// The item table's crafting recipes against a square grid of slots: which recipe the grid
// holds (matching by filled count and translation, never rotation or mirroring) and which
// recipes the player holds the ingredients of (the recipe book). Main thread (it reads the
// block registry).

#include <cstdint>
#include <map>
#include <vector>

#include "game/data/BagItemData.h"
#include "game/tables/Table_Item.h"
#include "kit/Common/Shape.h"

namespace Qub {

class CraftRecipes {
public:
  using ItemConfig = Table_Item::ItemConfig;

  // The side of a square grid of slotCount slots (4 -> 2, 9 -> 3).
  static int Side(int slotCount);
  // The grid as a shape: cell (i, j) is the id in slot i x side + j, 255 for an empty slot.
  static Lumo::Shape<std::uint32_t> GridShape(const BagItemData::Slots& grid);
  // The first recipe, in table order, with as many filled cells as the grid has filled slots
  // whose shape lies in the grid; null when none does. Logs the match.
  static const ItemConfig* Match(const Table_Item& table, const BagItemData::Slots& grid);

  // Items needed for one craft of config: id -> count.
  static std::map<std::uint32_t, int> Ingredients(const Table_Item& table, const ItemConfig& config);
  // The recipes, in table order, that fit a grid of side and whose ingredients for one craft
  // held (id -> count the player holds) covers.
  static std::vector<const ItemConfig*> Holdable(const Table_Item& table, const std::map<std::uint32_t, int>& held,
                                                 int side);
  // The slot of a grid of side that cell (i, j) of a recipe lands in when the recipe is laid
  // at the grid's first row and column.
  static int SlotOf(int i, int j, int side) { return i * side + j; }
};

}  // namespace Qub
