/*
 * Matches crafting recipes against a square grid and lists those that a set of held items can pay
 * for. Match turns the slots into a shape of item ids and compares it with the recipes' shapes;
 * Holdable ignores the slots and compares size and ingredient totals instead. Both skip table rows
 * without a usable recipe and go in table order, and neither changes the slots or counts it is
 * given.
 */
#include "game/ui/CraftRecipes.h"

#include <cmath>

#include <fmt/format.h>

#include "game/blocks/Block.h"
#include "kit/Common/ShapeUtility.h"
#include "kit/Common/Utilities.h"

namespace Qub {
namespace {

int FilledCells(const Lumo::Shape<std::uint32_t>& shape) {
  return shape.Count([](std::uint32_t id) { return id != Block::Air; });
}

bool HasRecipe(const CraftRecipes::ItemConfig& config) { return !config.Froms.empty() && config.FromToCount > 0; }

}  // namespace

// Rounds to the nearest side, so 8 slots give 3; GridShape then reads the missing ninth slot as
// air.
int CraftRecipes::Side(int slotCount) { return static_cast<int>(std::lround(std::sqrt(static_cast<double>(slotCount)))); }

Lumo::Shape<std::uint32_t> CraftRecipes::GridShape(const BagItemData::Slots& grid) {
  const int side = Side(static_cast<int>(grid.size()));
  Lumo::Shape<std::uint32_t> shape(side, side);
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      const auto slot = static_cast<std::size_t>(SlotOf(i, j, side));
      const BagItemData* stack = slot < grid.size() ? grid[slot].get() : nullptr;
      shape(i, j) = stack ? stack->id : Block::Air;
    }
  return shape;
}

const CraftRecipes::ItemConfig* CraftRecipes::Match(const Table_Item& table, const BagItemData::Slots& grid) {
  const Lumo::Shape<std::uint32_t> shape = GridShape(grid);
  const int fullCount = FilledCells(shape);
  if (fullCount == 0) return nullptr;
  for (const ItemConfig& config : table.allItemConfigs) {
    if (!HasRecipe(config)) continue;
    const Lumo::Shape<std::uint32_t>& recipe = table.GetCraftTableShape(config);
    // Contains alone would accept a grid with extra stacks around the pattern; the equal count
    // rules that out. A one-cell recipe is thus refused when two slots are filled, whatever their
    // stack sizes.
    if (FilledCells(recipe) != fullCount || !Lumo::ShapeUtility::Contains(shape, recipe)) continue;
    Lumo::Utilities::Log(fmt::format("查找合成对象成功, 合成对象id => {0}", config.ID));
    return &config;
  }
  return nullptr;
}

std::map<std::uint32_t, int> CraftRecipes::Ingredients(const Table_Item& table, const ItemConfig& config) {
  std::map<std::uint32_t, int> needed;
  table.GetCraftTableShape(config).Foreach([&](int, int, std::uint32_t id) {
    // A pattern with three cells of id 5 and one of id 7 yields {5: 3, 7: 1}.
    if (id != Block::Air) ++needed[id];
  });
  return needed;
}

std::vector<const CraftRecipes::ItemConfig*> CraftRecipes::Holdable(const Table_Item& table,
                                                                    const std::map<std::uint32_t, int>& held, int side) {
  std::vector<const ItemConfig*> found;
  for (const ItemConfig& config : table.allItemConfigs) {
    if (!HasRecipe(config)) continue;
    const Lumo::Shape<std::uint32_t>& recipe = table.GetCraftTableShape(config);
    if (recipe.Width() > side || recipe.Height() > side) continue;
    bool covered = true;
    for (const auto& [id, count] : Ingredients(table, config)) {
      const auto have = held.find(id);
      // One shortfall keeps covered false for the rest of the loop.
      covered = covered && have != held.end() && have->second >= count;
    }
    if (covered) found.push_back(&config);
  }
  return found;
}

}  // namespace Qub
