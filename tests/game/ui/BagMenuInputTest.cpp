// The bag menu in a real game scene driven by the gamepad and the mouse alone: the pad's cursor
// presses a recipe of the book and takes half a stack; the mouse clicks a recipe, picks up and
// puts down, and its right click takes half. And what the grid holds is in every save copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestSupport.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagMenu.h"
#include "game/ui/BagSystem.h"
#include "game/ui/BlockElement.h"
#include "game/ui/CombinePanel.h"
#include "game/ui/UI.h"

namespace Qub {
namespace {

using Engine::Vec2;

constexpr std::uint32_t kLog = 9, kPlanks = 10, kCobblestone = 4;

class BagMenuInputTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kGame);
    ASSERT_TRUE(RunUntil(Initialization::InitCompleted, 60 * 60));
    bag = BagSystem::Instance();
    menu = UI::Instance()->Get<BagMenu>();
    ASSERT_TRUE(bag && menu);
  }
  // Shows the menu with the bag's 2 x 2 grid on the right.
  CombinePanel& OpenGrid() {
    menu->SetActive(true);
    RunFrames(2);
    auto* grid = dynamic_cast<CombinePanel*>(menu->RightPanel());
    EXPECT_NE(grid, nullptr);
    return *grid;
  }
  // The book's element that shows the recipe of result id; null when the book lacks it.
  static BlockElement* BookEntry(CombinePanel& grid, std::uint32_t id) {
    int entry = -1;
    for (std::size_t k = 0; k < grid.Book().size(); ++k)
      if (grid.Book()[k]->ID == id) entry = static_cast<int>(k);
    std::vector<BlockElement*> book;
    for (BlockElement* element : grid.gameObject()->GetComponentsInChildren<BlockElement>())
      if (grid.Owns(element) && element != grid.Target()) book.push_back(element);
    return entry >= 0 && entry < static_cast<int>(book.size()) ? book[static_cast<std::size_t>(entry)] : nullptr;
  }
  static Vec2 Centre(const BlockElement& element) {
    const Engine::Rect r = element.GetComponent<Engine::RectTransform>()->GetScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // A press of one frame of a virtual control.
  void Tap(const std::string& path) {
    Engine::InputSystem::Main().SetVirtualControl(path, 1.0f);
    RunFrames(1);
    Engine::InputSystem::Main().SetVirtualControl(path, 0.0f);
    RunFrames(1);
  }
  // Steps the pad's cursor towards target with the d-pad; true when it arrived.
  bool SteerCursorTo(const BlockElement& target) {
    for (int step = 0; step < 40; ++step) {
      const BlockElement* at = menu->Cursor();
      if (at == &target) return true;
      if (at == nullptr) {
        Tap("<Gamepad>/dpad/down");
        continue;
      }
      const Vec2 d = Centre(target) - Centre(*at);
      if (std::abs(d.x) > std::abs(d.y)) Tap(d.x > 0 ? "<Gamepad>/dpad/right" : "<Gamepad>/dpad/left");
      else Tap(d.y > 0 ? "<Gamepad>/dpad/up" : "<Gamepad>/dpad/down");
    }
    return menu->Cursor() == &target;
  }
  // A click of a mouse button ("leftButton", "rightButton") over element.
  void Click(const BlockElement& element, const std::string& button = "leftButton") {
    Engine::InputSystem::Main().GetMouse().SetPosition(Centre(element));
    RunFrames(1);
    Tap("<Mouse>/" + button);
    RunFrames(1);
  }
  BlockElement& SlotElement(std::string_view area, int index) const {
    BlockElement* element = menu->FindSlot(area, index).element;
    EXPECT_NE(element, nullptr) << area << " " << index;
    return *element;
  }
  int Held(std::uint32_t id) const {
    const auto counts = bag->CountItems();
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
  }
  static int GridCount(const CombinePanel& grid, std::uint32_t id) {
    int count = 0;
    for (const auto& stack : const_cast<CombinePanel&>(grid).Grid().datas)
      if (stack && stack->id == id) count += stack->count;
    return count;
  }

  BagSystem* bag = nullptr;
  BagMenu* menu = nullptr;
};

TEST_F(BagMenuInputTest, ThePadsCursorLaysARecipeAndCraftsIt) {
  ASSERT_TRUE(bag->TryAddItem(kLog, 3));
  CombinePanel& grid = OpenGrid();
  BlockElement* planks = BookEntry(grid, kPlanks);
  ASSERT_NE(planks, nullptr) << "the book offers planks for a log";
  ASSERT_TRUE(SteerCursorTo(*planks));
  Tap("<Gamepad>/buttonSouth");
  EXPECT_EQ(GridCount(grid, kLog), 1) << "one log laid from the bag";
  EXPECT_EQ(Held(kLog), 2);
  ASSERT_NE(grid.Target(), nullptr);
  ASSERT_TRUE(SteerCursorTo(*grid.Target()));
  Tap("<Gamepad>/buttonSouth");
  EXPECT_EQ(GridCount(grid, kLog), 0);
  EXPECT_EQ(Held(kPlanks), 4) << "the output pressed with the pad crafts once";
  EXPECT_FALSE(menu->Gesture().Source()) << "neither press picks a slot up";
}

// The pad's presses are the bag menu's: no button of the menu takes the focus meanwhile, and
// the shoulders step through the tabs.
TEST_F(BagMenuInputTest, ThePadsShouldersStepTheTabsAndItsPressesStayOnTheSlots) {
  OpenGrid();
  for (int k = 0; k < 6; ++k) Tap("<Gamepad>/dpad/right");
  Tap("<Gamepad>/buttonSouth");
  EXPECT_NE(dynamic_cast<CombinePanel*>(menu->RightPanel()), nullptr) << "no focused tab was pressed";
  EXPECT_TRUE(menu->Active());
  const BagBarElement* hotbar = BagBarElement::OfPlayScreen();
  ASSERT_NE(hotbar, nullptr);
  const int inHand = hotbar->Selected();
  Tap("<Gamepad>/rightShoulder");
  EXPECT_EQ(dynamic_cast<CombinePanel*>(menu->RightPanel()), nullptr);
  EXPECT_EQ(hotbar->Selected(), inHand) << "the hand keeps its slot while the bag is shown";
  Tap("<Gamepad>/rightShoulder");
  EXPECT_NE(dynamic_cast<CombinePanel*>(menu->RightPanel()), nullptr) << "round to the first";
  const PanelBase* left = menu->LeftPanel();
  Tap("<Gamepad>/leftShoulder");
  EXPECT_EQ(menu->LeftPanel(), left) << "in Survival the bag is the only left tab";
}

TEST_F(BagMenuInputTest, ThePadsWestTakesHalfAndSouthPutsItDown) {
  ASSERT_TRUE(bag->TryAddItem(kCobblestone, 9));
  OpenGrid();
  ASSERT_TRUE(SteerCursorTo(SlotElement("hotbar", 0)));
  Tap("<Gamepad>/buttonWest");
  EXPECT_EQ(menu->Gesture().SplitCount(), 5);
  ASSERT_TRUE(SteerCursorTo(SlotElement("combine", 3)));
  Tap("<Gamepad>/buttonSouth");
  RunFrames(30);
  ASSERT_NE(bag->inUse[0], nullptr);
  EXPECT_EQ(bag->inUse[0]->count, 4);
  auto* grid = dynamic_cast<CombinePanel*>(menu->RightPanel());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(GridCount(*grid, kCobblestone), 5);
}

TEST_F(BagMenuInputTest, TheMouseClicksARecipePicksUpPutsDownAndTakesHalf) {
  ASSERT_TRUE(bag->TryAddItem(kLog, 2));
  ASSERT_TRUE(bag->TryAddItem(kCobblestone, 7));
  CombinePanel& grid = OpenGrid();
  BlockElement* planks = BookEntry(grid, kPlanks);
  ASSERT_NE(planks, nullptr);
  Click(*planks);
  EXPECT_EQ(GridCount(grid, kLog), 1);
  EXPECT_EQ(Held(kLog), 1);

  // A click picks the cobblestone up, a second puts it down in the bag.
  Click(SlotElement("hotbar", 1));
  EXPECT_TRUE(menu->Gesture().Source());
  Click(SlotElement("bag", 5));
  RunFrames(30);
  ASSERT_NE(bag->inBag[5], nullptr);
  EXPECT_EQ(bag->inBag[5]->count, 7);
  EXPECT_EQ(bag->inUse[1], nullptr);

  // A right click takes half (rounded up); the next click puts that half down.
  Click(SlotElement("bag", 5), "rightButton");
  EXPECT_EQ(menu->Gesture().SplitCount(), 4);
  Click(SlotElement("bag", 6));
  RunFrames(30);
  ASSERT_NE(bag->inBag[6], nullptr);
  EXPECT_EQ(bag->inBag[6]->count, 4);
  EXPECT_EQ(bag->inBag[5]->count, 3);
}

// The copy that the auto-save, the pause and the quit write holds the grid's stacks as the
// player's, each item once; given back, they are in the bag's lists instead.
TEST_F(BagMenuInputTest, EverySaveCopyHoldsWhatTheGridHolds) {
  ASSERT_TRUE(bag->TryAddItem(kLog, 3));
  CombinePanel& grid = OpenGrid();
  ASSERT_TRUE(grid.LayRecipe(0));
  SaveDataManager* save = SaveDataManager::Instance();
  ASSERT_NE(save, nullptr);
  const auto logsIn = [](const std::optional<BagItemData::Slots>& slots) {
    int count = 0;
    if (slots)
      for (const auto& stack : *slots)
        if (stack && stack->id == kLog) count += stack->count;
    return count;
  };
  SaveCopy copy = save->TakeCopy();
  EXPECT_EQ(logsIn(copy.playerData.holds), 1);
  EXPECT_EQ(logsIn(copy.playerData.uses) + logsIn(copy.playerData.bags), 2);
  menu->SetActive(false);
  RunFrames(2);
  copy = save->TakeCopy();
  EXPECT_FALSE(copy.playerData.holds) << "nothing lies in a grid";
  EXPECT_EQ(logsIn(copy.playerData.uses) + logsIn(copy.playerData.bags), 3);
}

}  // namespace
}  // namespace Qub
