/*
 * Feeds SlotGesture frame by frame with a touched slot, a throw-away flag, a time and a slide
 * distance, and checks what happens to the stacks in six areas: hotbar, bag, equipment, crafting
 * grid, box and smelter. Tap, Hold and ThrowAway build those frames and move a hand-kept clock, so
 * no real time has to pass. The areas wrap plain slot arrays, which the tests fill and read
 * directly. The last test mixes thousands of random gestures and crafts and compares the item
 * totals after each step.
 */
#include "game/ui/SlotGesture.h"

#include <random>
#include <string>
#include <vector>

#include "game/blocks/SmelterEntity.h"
#include "game/ui/BagModelFixture.h"
#include "game/ui/CraftingGrid.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

using namespace Testing;
using Slot = SlotGesture::Slot;

class SlotGestureTest : public BagModelTest {
protected:
  // The base SetUp has to come first: the three bag areas can be pointed at the bag's slots only
  // once the bag exists.
  void SetUp() override {
    BagModelTest::SetUp();
    hotbar.slots = &bag->inUse;
    store.slots = &bag->inBag;
    equipment.slots = &bag->inEquip;
    areas = {&hotbar, &store, &equipment, &grid, &box, &smelter};
    smelter.accepts = [](int index, const BagItemData* entering) {
      if (index == SmelterEntity::Raw) return SmelterEntity::AcceptsRaw(entering);
      if (index == SmelterEntity::Fuel) return SmelterEntity::AcceptsFuel(entering);
      return false;  // products are only taken
    };
    // Null, nothing entering, is allowed. The index must be 0 to 3, head to feet, and the item's
    // BlockType only has to contain the name.
    equipment.accepts = [](int index, const BagItemData* entering) {
      static const char* const names[] = {"Helmet", "Chestplate", "Leggings", "Boots"};
      if (entering == nullptr) return true;
      const Block* block = Block::Create(entering->id);
      return block && block->item && block->item->BlockType.find(names[index]) != std::string::npos;
    };
  }

  // A tap: one frame pressed, one released; then time moves on by gap seconds.
  void Tap(Slot slot, double gap = 0.2) {
    // Press and release share one time, so gap alone decides how long after this tap the next one
    // comes.
    gesture.Step(*bag, slot, false, now, 0);
    gesture.Step(*bag, {}, false, now, 0);
    now += gap;
  }
  // Holds slot for seconds (frames of 1/60 s), sliding to dx at the end, then lets go.
  void Hold(Slot slot, double seconds, float dx) {
    // The slide comes only in the last pressed frame, after the full time has passed at rest; 1.05
    // seconds make about 63 still frames before it.
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      gesture.Step(*bag, slot, false, now, 0);
      now += 1.0 / 60;
    }
    gesture.Step(*bag, slot, false, now, dx);
    gesture.Step(*bag, {}, false, now, dx);
    now += 0.2;
  }
  void ThrowAway() {
    gesture.Step(*bag, {}, true, now, 0);
    now += 0.2;
  }
  Slot S(ArrayArea& area, int index) { return {&area, index}; }

  std::vector<std::shared_ptr<BagItemData>> thrown;
  // The lambdas run only when the gesture calls them, so areas may be declared further down and
  // filled in SetUp. The callbacks left empty mean the gesture has to work without a display.
  SlotGesture gesture{{
      .activeAreas = [this] { return std::span<IBlockArea* const>(areas); },
      .freshAreas = {},
      .highlight = {},
      .showSplitBar = {},
      .updateSplitBar = {},
      .hideSplitBar = {},
      .throwAway = [this](std::shared_ptr<BagItemData> stack) { thrown.push_back(std::move(stack)); },
  }};
  double now = 100;
  CraftingGrid crafting{4};
  BagItemData::Slots boxSlots = BagItemData::Slots(20);
  BagItemData::Slots smelterSlots = BagItemData::Slots(3);
  BagItemData::Slots unset;  // the bag's areas point at the bag once it exists
  ArrayArea hotbar{unset, "hotbar"}, store{unset, "bag"}, equipment{unset, "equipment"},
      grid{crafting.datas, "combine"}, box{boxSlots, "box"}, smelter{smelterSlots, "smelter"};
  // The random test counts items through this list and casts its entries back to ArrayArea, so a
  // new area must be of that type and be listed here.
  std::vector<IBlockArea*> areas;
};

// An empty slot counts as 0; index must lie inside slots.
int CountIn(const BagItemData::Slots& slots, int index) {
  const auto& stack = slots[static_cast<std::size_t>(index)];
  return stack ? stack->count : 0;
}

TEST_F(SlotGestureTest, TwoTapsMoveAStackAndATapOnNothingSelectsNothing) {
  Tap(S(store, 3));
  EXPECT_FALSE(gesture.Source());
  bag->inBag[0] = BagSystem::NewStack(Ids::kLog, 5);
  Tap(S(store, 0));
  EXPECT_EQ(gesture.Source(), S(store, 0));
  Tap(S(hotbar, 4));
  EXPECT_FALSE(gesture.Source());
  EXPECT_EQ(CountIn(bag->inUse, 4), 5) << "the hotbar strip is an area like any other";
  EXPECT_EQ(bag->inBag[0], nullptr);
}

TEST_F(SlotGestureTest, ASecondTapWithinASecondGathersLaterItDeselects) {
  bag->inBag[0] = BagSystem::NewStack(Ids::kLog, 10);
  bag->inBag[7] = BagSystem::NewStack(Ids::kLog, 20);
  bag->inUse[2] = BagSystem::NewStack(Ids::kLog, 30);
  boxSlots[4] = BagSystem::NewStack(Ids::kLog, 9);
  // A stack of logs holds 64: 10 + 20 + 30 gives 60, so 4 of the box's 9 fill it up and 5 stay.
  Tap(S(store, 0), 0.5);
  Tap(S(store, 0));
  EXPECT_EQ(CountIn(bag->inBag, 0), 64);
  EXPECT_EQ(Held(Ids::kLog), 64);
  EXPECT_EQ(CountIn(boxSlots, 4), 5) << "the box keeps what did not fit";
  EXPECT_FALSE(gesture.Source());

  Tap(S(store, 7), 1.5);
  Tap(S(store, 7));
  EXPECT_FALSE(gesture.Source()) << "a late second tap only deselects";
}

TEST_F(SlotGestureTest, ALongPressAndASlideSplitTheChosenCount) {
  struct Case {
    float dx;
    int moved;
  };
  // From a stack of 10, no slide picks half, 5; a slide of 100 picks 8 and 200 all 10. The other
  // way it stops at 1, so -500 does no more than -200.
  for (const Case c : {Case{100, 8}, Case{-200, 1}, Case{-500, 1}, Case{200, 10}, Case{0, 5}}) {
    bag->inBag[0] = BagSystem::NewStack(Ids::kLog, 10);
    bag->inBag[1].reset();
    Hold(S(store, 0), 1.05, c.dx);
    ASSERT_TRUE(gesture.SplitShown()) << c.dx;
    EXPECT_EQ(gesture.SplitCount(), c.moved) << c.dx;
    Tap(S(store, 1));
    EXPECT_EQ(CountIn(bag->inBag, 1), c.moved) << c.dx;
    EXPECT_EQ(CountIn(bag->inBag, 0), 10 - c.moved) << c.dx;
    EXPECT_FALSE(gesture.SplitShown());
  }
}

TEST_F(SlotGestureTest, AnArmedSplitCountIsClampedWhenTheSourceShrank) {
  bag->inBag[0] = BagSystem::NewStack(Ids::kLog, 10);
  // A slide of 200 arms all 10, but only the 3 still there can move.
  Hold(S(store, 0), 1.05, 200);
  bag->inBag[0]->count = 3;  // a craft took some meanwhile
  Tap(S(store, 1));
  EXPECT_EQ(CountIn(bag->inBag, 1), 3);
  EXPECT_EQ(bag->inBag[0], nullptr);
}

TEST_F(SlotGestureTest, TheSelectionClearsWhenItsSlotEmpties) {
  crafting.datas[0] = BagSystem::NewStack(Ids::kLog, 1);
  Tap(S(grid, 0));
  ASSERT_EQ(gesture.Source(), S(grid, 0));
  // A lone log is a recipe, so the craft uses up the selected stack.
  ASSERT_TRUE(crafting.CostItems(*bag));
  Tap(S(store, 5));
  EXPECT_FALSE(gesture.Source());
  EXPECT_EQ(bag->inBag[5], nullptr) << "nothing moved from the emptied slot";
}

TEST_F(SlotGestureTest, SlotRulesTestTheItemThatWouldEnter) {
  bag->inBag[0] = BagSystem::NewStack(Ids::kDirt, 5);
  Tap(S(store, 0));
  Tap(S(smelter, SmelterEntity::Fuel));
  EXPECT_EQ(smelterSlots[SmelterEntity::Fuel], nullptr) << "dirt does not burn";
  // The log may go into the bag, so it is the dirt coming the other way that forbids the exchange.
  smelterSlots[SmelterEntity::Fuel] = BagSystem::NewStack(Ids::kLog, 2);
  Tap(S(smelter, SmelterEntity::Fuel));
  Tap(S(store, 0));  // a swap would put the dirt into the fuel slot
  EXPECT_EQ(smelterSlots[SmelterEntity::Fuel]->id, Ids::kLog);
  EXPECT_EQ(bag->inBag[0]->id, Ids::kDirt);

  bag->inBag[1] = BagSystem::NewStack(Ids::kHelmet, 1);
  bag->inBag[2] = BagSystem::NewStack(Ids::kBoots, 1);
  Tap(S(store, 2));
  Tap(S(equipment, 0));
  EXPECT_EQ(bag->inEquip[0], nullptr) << "boots are no helmet";
  Tap(S(store, 1));
  Tap(S(equipment, 0));
  ASSERT_NE(bag->inEquip[0], nullptr);
  EXPECT_EQ(bag->inEquip[0]->id, Ids::kHelmet);
  Tap(S(equipment, 0));
  Tap(S(store, 2));  // swapping the helmet for boots would put boots on the head
  EXPECT_EQ(bag->inEquip[0]->id, Ids::kHelmet);
}

TEST_F(SlotGestureTest, ThrowingAwayHandsTheStackOut) {
  bag->inBag[3] = BagSystem::NewStack(Ids::kLog, 7);
  ThrowAway();
  EXPECT_TRUE(thrown.empty()) << "nothing chosen, nothing thrown";
  Tap(S(store, 3));
  ThrowAway();
  ASSERT_EQ(thrown.size(), 1u);
  EXPECT_EQ(thrown[0]->count, 7);
  EXPECT_EQ(bag->inBag[3], nullptr);
  EXPECT_FALSE(gesture.Source());
}

// Random gestures over every kind of area; after each, every item is in exactly one place, was
// thrown out, or went into a craft.
TEST_F(SlotGestureTest, RandomGesturesNeverMakeOrLoseAnItem) {
  const std::uint32_t ids[] = {Ids::kLog, Ids::kPlanks, Ids::kStick, Ids::kDirt, Ids::kGrass, Ids::kHelmet, Ids::kPickaxe, Ids::kDoor, Ids::kSand};
  // The fixed seed repeats the same run, so a failing step can be reached again.
  std::mt19937 random(1234);
  for (int i = 0; i < 12; ++i) {
    const std::uint32_t id = ids[random() % std::size(ids)];
    bag->TryAddItem(id, BagSystem::Capacity(id) == 1 ? 1 : 1 + static_cast<int>(random() % 40));
  }
  boxSlots[0] = BagSystem::NewStack(Ids::kLog, 12);
  std::map<std::uint32_t, long> expected;
  const auto count = [&] {
    std::map<std::uint32_t, long> held;
    for (IBlockArea* area : areas)
      for (const auto& stack : area->Reference())
        if (stack) held[stack->id] += stack->count;
    for (const auto& stack : thrown) held[stack->id] += stack->count;
    return held;
  };
  // Counted, not summed up in the loop above, so the baseline is what the bag really took in.
  expected = count();
  const auto table = Lumo::TableCollection::Get<Table_Item>();
  const auto anySlot = [&] {
    auto* area = static_cast<ArrayArea*>(areas[random() % areas.size()]);
    return Slot{area, static_cast<int>(random() % area->Reference().size())};
  };
  for (int step = 0; step < 3000; ++step) {
    switch (random() % 8) {
      // Gaps of 0, 0.6 and 1.2 seconds fall on both sides of the one-second limit for a second
      // tap.
      case 0: case 1: case 2: Tap(anySlot(), (random() % 3) * 0.6); break;
      // random() is unsigned, so the cast to int comes before the subtraction; dx then runs from
      // -250 to 249.
      case 3: Hold(anySlot(), 1.05, static_cast<float>(static_cast<int>(random() % 500) - 250)); break;
      case 4: if (random() % 4 == 0) ThrowAway(); break;
      case 5: {
        const auto* recipe = crafting.Rebuild();
        const auto needed = recipe ? CraftRecipes::Ingredients(*table, *recipe) : std::map<std::uint32_t, int>{};
        if (recipe && crafting.CostItems(*bag)) {
          // Only a craft changes the totals: its ingredients leave and its product comes in. A
          // refused craft leaves expected alone.
          for (const auto& [id, n] : needed) expected[id] -= n;
          expected[recipe->ID] += recipe->FromToCount;
        }
        break;
      }
      case 6: if (random() % 6 == 0) { gesture.ClearSelection(); crafting.GiveBack(*bag); } break;
      default: {  // lay a recipe the bag can make
        const auto options = CraftRecipes::Holdable(*table, bag->CountItems(), 2);
        // With no options the remainder would divide by zero, so the step then does nothing.
        if (!options.empty()) crafting.LayRecipe(*options[random() % options.size()], *bag);
      }
    }
    ASSERT_EQ(count(), expected) << "after step " << step;
  }
}

}  // namespace
}  // namespace Qub
