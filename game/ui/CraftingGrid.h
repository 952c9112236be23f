#pragma once
// The contents of a crafting grid (the bag's 2 x 2 and the crafting table's 3 x 3): its slots,
// owned by the grid and not by the bag, and the recipe they match. The panels show it; the
// rules of crafting live here. Every change ends with the bag's SaveBagItems, so the player
// record (which saves a held grid's stacks too) is current. Main thread only.

#include <memory>

#include "game/data/BagItemData.h"
#include "game/ui/CraftRecipes.h"

namespace Qub {

class BagSystem;

class CraftingGrid {
public:
  using ItemConfig = Table_Item::ItemConfig;

  // A grid of slotCount empty slots (a square number).
  explicit CraftingGrid(int slotCount);

  // The grid's slots; empty slots are null.
  BagItemData::Slots datas;
  // The recipe the slots matched at the last Rebuild, or null.
  const ItemConfig* config = nullptr;

  // Matches the slots again; the recipe, or null (also when the item table is not loaded).
  const ItemConfig* Rebuild();
  // What the output slot shows: a new stack of the matched result, or null.
  std::shared_ptr<BagItemData> Preview() const;
  // Crafts once: matches again, and only when the whole result fits in the bag adds it and
  // takes one item from every filled slot. True when it crafted.
  bool CostItems(BagSystem& bag);
  // Hands every stack back to the bag (dropping what finds no room) and empties the grid.
  void GiveBack(BagSystem& bag);
  // Gives the grid back, then lays config's pattern into it at the first row and column with
  // one item per cell taken from the bag. False, with the grid empty, when the bag lacks an
  // ingredient or the recipe does not fit.
  bool LayRecipe(const ItemConfig& recipe, BagSystem& bag);
  // Whether a slot holds anything.
  bool IsEmpty() const;
};

}  // namespace Qub
