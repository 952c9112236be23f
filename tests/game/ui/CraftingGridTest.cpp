/*
 * Checks how a crafting grid finds a recipe, pays for it, gives its stacks back and is filled from
 * the recipe book. Grid() puts fresh stacks into a CraftingGrid, Rebuild() looks for the recipe
 * they form, and CostItems() takes the ingredients and puts the result into the bag. Four slots
 * make a 2 x 2 grid and nine a 3 x 3 one, numbered row by row from the top left. The bag, the item
 * ids and the counting helpers come from the base fixture.
 */
#include "game/ui/CraftingGrid.h"

#include <vector>

#include "game/data/ToolItemData.h"
#include "game/ui/CraftRecipes.h"
#include "game/ui/BagModelFixture.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

using namespace Testing;

class CraftingGridTest : public BagModelTest {
protected:
  // A grid of slotCount slots holding count of id in each of the listed slots.
  static CraftingGrid Grid(int slotCount, const std::vector<std::pair<int, std::uint32_t>>& filled, int count = 1) {
    CraftingGrid grid(slotCount);
    for (const auto& [slot, id] : filled) grid.datas[static_cast<std::size_t>(slot)] = BagSystem::NewStack(id, count);
    return grid;
  }
  // Rebuild's null for no match becomes 255, so a case can state "no recipe" in the same field as
  // a result id.
  static std::uint32_t Matched(CraftingGrid grid) {
    const auto* config = grid.Rebuild();
    return config ? config->ID : 255;
  }
};

TEST_F(CraftingGridTest, MatchesByFilledCountAndTranslationOnly) {
  struct Case {
    const char* what;
    int slots;
    std::vector<std::pair<int, std::uint32_t>> filled;
    std::uint32_t result;
  };
  const std::vector<Case> cases = {
      {"a log anywhere in the 2 x 2 grid gives planks", 4, {{3, Ids::kLog}}, Ids::kPlanks},
      {"a log in the 3 x 3 grid", 9, {{4, Ids::kLog}}, Ids::kPlanks},
      {"four sand at the top left of the 3 x 3 grid", 9, {{0, Ids::kSand}, {1, Ids::kSand}, {3, Ids::kSand}, {4, Ids::kSand}}, Ids::kSandStone},
      {"four sand at the bottom right", 9, {{4, Ids::kSand}, {5, Ids::kSand}, {7, Ids::kSand}, {8, Ids::kSand}}, Ids::kSandStone},
      {"a fifth item anywhere spoils it", 9, {{4, Ids::kSand}, {5, Ids::kSand}, {7, Ids::kSand}, {8, Ids::kSand}, {0, Ids::kDirt}}, 255},
      // "300\n308": two lines of one entry lie in the first slot of two consecutive groups.
      {"coal over a stick, slots 0 and W", 9, {{0, Ids::kCoal}, {3, Ids::kStick}}, Ids::kTorch},
      {"coal beside a stick, slots 0 and 1", 9, {{0, Ids::kCoal}, {1, Ids::kStick}}, 255},
      {"the same in the 2 x 2 grid", 4, {{1, Ids::kCoal}, {3, Ids::kStick}}, Ids::kTorch},
      {"a 3 x 3 recipe never fits the 2 x 2 grid", 4, {{0, Ids::kCobble}, {1, Ids::kCobble}, {2, Ids::kCobble}, {3, Ids::kCobble}}, 255},
      {"a wooden pickaxe", 9,
       {{0, Ids::kPlanks}, {1, Ids::kPlanks}, {2, Ids::kPlanks}, {4, Ids::kStick}, {7, Ids::kStick}}, Ids::kPickaxe},
      {"the pickaxe's sticks one slot off", 9,
       {{0, Ids::kPlanks}, {1, Ids::kPlanks}, {2, Ids::kPlanks}, {4, Ids::kStick}, {8, Ids::kStick}}, 255},
      {"an empty grid matches nothing", 9, {}, 255},
  };
  // One row down is 3 slots further in the 3 x 3 grid and 2 in the 2 x 2, so coal at 0 with a
  // stick at 3, and coal at 1 with a stick at 3, are the same upright shape.
  for (const Case& c : cases) EXPECT_EQ(Matched(Grid(c.slots, c.filled)), c.result) << c.what;
}

TEST_F(CraftingGridTest, CraftsOncePerPressWhileIngredientsLast) {
  // Each slot holds 3 sand and a craft takes one from each, so exactly three presses succeed and
  // the fourth finds an empty grid.
  CraftingGrid grid = Grid(4, {{0, Ids::kSand}, {1, Ids::kSand}, {2, Ids::kSand}, {3, Ids::kSand}}, 3);
  for (int press = 1; press <= 3; ++press) {
    ASSERT_TRUE(grid.CostItems(*bag)) << press;
    EXPECT_EQ(Held(Ids::kSandStone), press);
  }
  EXPECT_TRUE(grid.IsEmpty());
  EXPECT_EQ(grid.Preview(), nullptr);
  EXPECT_FALSE(grid.CostItems(*bag));
  EXPECT_EQ(Held(Ids::kSandStone), 3);
}

TEST_F(CraftingGridTest, AFullBagWithAPartialStackOfTheResultRefusesTheWholeCraft) {
  // With no empty slot left, the planks stack placed next is the only possible home for the
  // result.
  FillBag(Ids::kDirt, 64);
  bag->inBag[5] = BagSystem::NewStack(Ids::kPlanks, 62);  // room for 2, a craft gives 4
  CraftingGrid grid = Grid(4, {{0, Ids::kLog}}, 2);
  // 62 + 4 would pass the cap of 64. The craft must fail as a whole, neither topping the stack up
  // by 2 nor taking a log.
  EXPECT_FALSE(grid.CostItems(*bag));
  EXPECT_EQ(bag->inBag[5]->count, 62);
  EXPECT_EQ(grid.datas[0]->count, 2);
  bag->inBag[5]->count = 60;  // now the whole result fits
  EXPECT_TRUE(grid.CostItems(*bag));
  EXPECT_EQ(bag->inBag[5]->count, 64);
  EXPECT_EQ(grid.datas[0]->count, 1);
}

TEST_F(CraftingGridTest, TheOutputMatchesAgainWhenPressed) {
  CraftingGrid grid = Grid(4, {{0, Ids::kLog}});
  ASSERT_NE(grid.Rebuild(), nullptr);
  grid.datas[1] = BagSystem::NewStack(Ids::kDirt, 1);  // arrived after the preview was made
  // The preview still stood for planks, but log and dirt together match nothing. Trusting the old
  // match would hand out planks for a grid that no longer makes them.
  EXPECT_FALSE(grid.CostItems(*bag));
  EXPECT_EQ(Held(Ids::kPlanks), 0);
  EXPECT_EQ(grid.datas[0]->count, 1);
}

TEST_F(CraftingGridTest, GivingBackKeepsTheStacksAndDropsWhatFindsNoRoom) {
  CraftingGrid grid(4);
  grid.datas[0] = std::make_shared<ToolItemData>(Ids::kPickaxe, 1, 7);
  // The address is noted before the grid lets go of the stack, to compare with what arrives in the
  // bag.
  const BagItemData* tool = grid.datas[0].get();
  grid.GiveBack(*bag);
  EXPECT_TRUE(grid.IsEmpty());
  ASSERT_NE(bag->inUse[0], nullptr);
  EXPECT_EQ(bag->inUse[0].get(), tool) << "the stack itself comes back, keeping its wear";

  FillBag(Ids::kDirt, 64);
  grid.datas[2] = BagSystem::NewStack(Ids::kLog, 5);
  grid.GiveBack(*bag);  // no room and no effect system in this scene: nothing breaks
  EXPECT_TRUE(grid.IsEmpty());
}

TEST_F(CraftingGridTest, TheRecipeBookListsWhatTheBagCanMakeAndLaysItFromTheBag) {
  const auto table = Lumo::TableCollection::Get<Table_Item>();
  ASSERT_TRUE(table);
  // Three planks and two sticks are exactly one pickaxe, so laying it must use up everything in
  // the bag.
  bag->TryAddItem(Ids::kPlanks, 3);
  bag->TryAddItem(Ids::kStick, 2);
  std::vector<std::uint32_t> ids;
  // The last argument is the side of the grid: 3 allows the pickaxe, while 2 leaves it out
  // although the bag holds all its ingredients.
  for (const auto* config : CraftRecipes::Holdable(*table, bag->CountItems(), 3)) ids.push_back(config->ID);
  EXPECT_NE(std::find(ids.begin(), ids.end(), Ids::kPickaxe), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), Ids::kCraftTable), ids.end()) << "four planks are needed";
  std::vector<std::uint32_t> small;
  for (const auto* config : CraftRecipes::Holdable(*table, bag->CountItems(), 2)) small.push_back(config->ID);
  EXPECT_EQ(std::find(small.begin(), small.end(), Ids::kPickaxe), small.end()) << "a 3 x 3 recipe needs the table";

  CraftingGrid grid(9);
  // Laying moves the ingredients from the bag into the grid and sets config too, so no separate
  // Rebuild is needed before crafting.
  ASSERT_TRUE(grid.LayRecipe(*table->OnGetItemConfig(Ids::kPickaxe), *bag));
  ASSERT_NE(grid.config, nullptr);
  EXPECT_EQ(grid.config->ID, Ids::kPickaxe);
  EXPECT_EQ(Held(Ids::kPlanks), 0);
  EXPECT_EQ(Held(Ids::kStick), 0);
  // The ingredients were already taken from the bag, so the craft is paid from the grid alone.
  EXPECT_TRUE(grid.CostItems(*bag));
  EXPECT_EQ(Held(Ids::kPickaxe), 1);
}

}  // namespace
}  // namespace Qub
