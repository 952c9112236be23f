/*
 * Moves stacks between a crafting grid and the bag and crafts from them. CostItems and LayRecipe
 * finish their checks before they take any ingredient, so a refusal leaves no half-laid pattern
 * and no spent items. The matched recipe has to follow the slots: crafting and laying end with
 * Rebuild, and GiveBack clears it.
 */
#include "game/ui/CraftingGrid.h"

#include <algorithm>

#include "game/blocks/Block.h"
#include "game/ui/BagSystem.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

const Table_Item* Items() { return Lumo::TableCollection::Get<Table_Item>().get(); }

}  // namespace

CraftingGrid::CraftingGrid(int slotCount) : datas(static_cast<std::size_t>(std::max(slotCount, 0))) {}

const CraftingGrid::ItemConfig* CraftingGrid::Rebuild() {
  const Table_Item* items = Items();
  config = items ? CraftRecipes::Match(*items, datas) : nullptr;
  return config;
}

std::shared_ptr<BagItemData> CraftingGrid::Preview() const {
  return config ? BagSystem::NewStack(config->ID, config->FromToCount) : nullptr;
}

bool CraftingGrid::CostItems(BagSystem& bag) {
  // The preview may be stale (a stack was still flying in): the grid decides now.
  if (Rebuild() == nullptr) return false;
  // The result goes into the bag before ingredients are taken, so a bag without room costs the
  // player nothing.
  if (!bag.Fits(config->ID, config->FromToCount) || !bag.TryAddItem(config->ID, config->FromToCount)) return false;
  for (auto& slot : datas) {
    if (slot == nullptr) continue;
    // Stacks of 3 and 1 become 2 and an empty slot, so the Rebuild below may find another recipe
    // or none.
    if (--slot->count <= 0) slot.reset();
  }
  bag.SaveBagItems();
  Rebuild();
  return true;
}

void CraftingGrid::GiveBack(BagSystem& bag) {
  config = nullptr;
  for (auto& slot : datas) {
    std::shared_ptr<BagItemData> stack = std::move(slot);
    slot.reset();
    bag.AddOrDrop(stack);
  }
  bag.SaveBagItems();
}

bool CraftingGrid::LayRecipe(const ItemConfig& recipe, BagSystem& bag) {
  // Comes before the counting, so that the grid's own stacks can pay for the new pattern.
  GiveBack(bag);
  const Table_Item* items = Items();
  if (items == nullptr) return false;
  const int side = CraftRecipes::Side(static_cast<int>(datas.size()));
  const Lumo::Shape<std::uint32_t>& shape = items->GetCraftTableShape(recipe);
  if (shape.Width() > side || shape.Height() > side) return false;
  const std::map<std::uint32_t, int> held = bag.CountItems();
  for (const auto& [id, count] : CraftRecipes::Ingredients(*items, recipe)) {
    const auto have = held.find(id);
    if (have == held.end() || have->second < count) return false;
  }
  shape.Foreach([&](int i, int j, std::uint32_t id) {
    // In a 3 x 3 grid, cell (1, 0) goes to slot 3 whatever the recipe's width.
    if (id != Block::Air) datas[static_cast<std::size_t>(CraftRecipes::SlotOf(i, j, side))] = bag.TakeOne(id);
  });
  bag.SaveBagItems();
  Rebuild();
  return true;
}

// True when every slot is null, which includes a grid of no slots.
bool CraftingGrid::IsEmpty() const {
  return std::all_of(datas.begin(), datas.end(), [](const auto& slot) { return slot == nullptr; });
}

}  // namespace Qub
