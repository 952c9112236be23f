// The hotbar strip of the play screen in the game scene: what its slots show, how a slot is
// chosen, and the item's name.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTestSupport.h"
#include "game/core/Initialization.h"
#include "game/data/ToolItemData.h"
#include "game/player/HandComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/BagSystem.h"
#include "game/ui/PlayMenu.h"
#include "game/ui/UI.h"
#include "kit/AssetBundle/AssetSystem.h"

namespace Qub {
namespace {

using Engine::Vec2;

constexpr std::uint32_t kBarDirt = 2, kBarStone = 3, kBarPickaxe = 256, kBarCandy = 38;

class HotbarTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // The boot scene brings the asset system up in the game; here the test does.
    Engine::SceneManager::GetActiveScene().CreateGameObject("AssetSystem")->AddComponent<Lumo::AssetSystem>();
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kGame);
    // Allows up to 3600 frames, a minute at 60 frames a second, for the world to finish loading
    // before the menu and bag are looked up.
    ASSERT_TRUE(RunUntil(Initialization::InitCompleted, 60 * 60));
    menu = UI::Instance()->Get<PlayMenu>();
    ASSERT_NE(menu, nullptr);
    bar = menu->bagBar.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->blocksUi.size(), 9u);
    bag = BagSystem::Instance();
  }
  BlockElement& Slot(int k) { return *bar->blocksUi[static_cast<size_t>(k)].Get(); }
  // The centre of hotbar slot k on the 1920 x 1080 screen.
  static Vec2 SlotCentre(int k) { return {960 + (static_cast<float>(k) - 4) * BagBarElement::kPitch, 12 + (BagBarElement::kPitch + 8) / 2}; }
  // Measured from the middle of the bar, so slot 4 gives 0 and slot 3 gives minus one pitch.
  float MarkerX() const { return bar->currentSelectedGraphic->anchoredPosition.x; }

  PlayMenu* menu = nullptr;
  BagBarElement* bar = nullptr;
  BagSystem* bag = nullptr;
};

TEST_F(HotbarTest, SlotsShowTheIconTheCountAndAToolsWear) {
  // Clears what the loaded world put in the hotbar, so that the three items land in slots 0, 1 and
  // 2.
  bag->inUse.assign(9, nullptr);
  ASSERT_TRUE(bag->TryAddItem(kBarDirt, 5));
  ASSERT_TRUE(bag->TryAddItem(kBarStone, 1));
  ASSERT_TRUE(bag->TryAddItem(kBarPickaxe, 1));
  auto* pick = dynamic_cast<ToolItemData*>(bag->inUse[2].get());
  ASSERT_NE(pick, nullptr);
  const int full = pick->durable;
  // Whole-number division may round down, so the expected bar fill is worked out from the same
  // quotient and not written as 0.25.
  pick->durable = full / 4;
  RunFrames(1);

  EXPECT_FALSE(Slot(0).IsVirtual());
  ASSERT_NE(Slot(0).icon->sprite, nullptr) << "the icon comes from the asset system";
  EXPECT_EQ(Slot(0).text->GetText(), "5");
  EXPECT_EQ(Slot(1).text->GetText(), "") << "a single item shows no count";
  EXPECT_NE(Slot(1).icon->sprite, Slot(0).icon->sprite);
  EXPECT_FALSE(Slot(0).durableSlider->gameObject()->activeSelf());
  EXPECT_TRUE(Slot(2).durableSlider->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Slot(2).durableFill->GetFillAmount(), static_cast<float>(full / 4) / static_cast<float>(full));
  EXPECT_TRUE(Slot(3).IsVirtual());

  // The strip follows the bag by itself: a count that changes, a slot that empties.
  bag->CostInUse(0, 4);
  RunFrames(1);
  EXPECT_EQ(Slot(0).text->GetText(), "");
  bag->CostInUse(0, 1);
  RunFrames(1);
  EXPECT_TRUE(Slot(0).IsVirtual());

  bar->Select(2);
  // The tool has full / 4 wear left and loses 1 per hit. The last hit brings it to zero and still
  // returns true, as it was made with a tool in hand.
  for (int hit = 0; hit < full / 4; ++hit) EXPECT_TRUE(bar->CostDurable(1));
  RunFrames(1);
  EXPECT_EQ(bag->inUse[2], nullptr) << "a worn-out tool leaves its slot";
  EXPECT_TRUE(Slot(2).IsVirtual());
  // The selected slot is empty by now, so there is nothing to wear and the call returns false.
  EXPECT_FALSE(bar->CostDurable(1));
}

TEST_F(HotbarTest, KeysTheWheelTheShouldersAndATapChooseTheSlotInHand) {
  bag->inUse.assign(9, nullptr);
  bag->inUse[3] = BagSystem::NewStack(kBarDirt, 3);
  bag->inUse[8] = BagSystem::NewStack(kBarPickaxe, 1);
  // Keys count from 1 and slots from 0, so key 4 chooses slot 3.
  PressControl("<Keyboard>/4");
  EXPECT_EQ(bar->Selected(), 3);
  EXPECT_FLOAT_EQ(MarkerX(), -BagBarElement::kPitch) << "the marker sits over slot 3";
  EXPECT_EQ(HandComponent::HandID.Value(), kBarDirt);

  PressControl("<Gamepad>/rightShoulder");
  EXPECT_EQ(bar->Selected(), 4);
  PressControl("<Gamepad>/leftShoulder");
  PressControl("<Gamepad>/leftShoulder");
  // Two steps left from slot 4.
  EXPECT_EQ(bar->Selected(), 2);
  // Scrolling by -3 moves three slots on, from 2 to 5.
  Engine::InputSystem::Main().SetVirtualControl("<Mouse>/scroll", Vec2(0, -3));  // towards the player
  RunFrames(1);
  // A virtual control keeps its value, so the wheel is set back to zero or it would go on turning
  // in later frames.
  Engine::InputSystem::Main().SetVirtualControl("<Mouse>/scroll", Vec2(0, 0));
  RunFrames(1);
  EXPECT_EQ(bar->Selected(), 5);
  // Four steps from slot 5 reach 9, one past the last slot, which becomes 0.
  for (int k = 0; k < 4; ++k) PressControl("<Gamepad>/rightShoulder");
  EXPECT_EQ(bar->Selected(), 0) << "it wraps round past the last slot";

  TapAt(SlotCentre(8));
  EXPECT_EQ(bar->Selected(), 8);
  EXPECT_FLOAT_EQ(MarkerX(), 4 * BagBarElement::kPitch);
  RunFrames(1);
  EXPECT_EQ(HandComponent::HandID.Value(), kBarPickaxe);
}

TEST_F(HotbarTest, TheItemsNameShowsBrieflyWhenTheSelectionChanges) {
  bag->inUse.assign(9, nullptr);
  bag->inUse[1] = BagSystem::NewStack(kBarPickaxe, 1);
  // Lets the name shown for the selection at start-up fade away first, so that the test begins
  // with an invisible label.
  RunFrames(200);
  const Engine::Text& name = *menu->itemName.Get();
  EXPECT_EQ(name.color.a, 0);
  bar->Select(1);
  RunFrames(2);
  EXPECT_EQ(name.GetText(), "Wooden Pickaxe");
  EXPECT_EQ(name.color.a, 1);
  // Turns the time shown plus the fade into frames at 60 a second, with 5 more as a margin.
  RunFrames(static_cast<int>((PlayMenu::kNameSeconds + PlayMenu::kNameFadeSeconds) * 60) + 5);
  EXPECT_EQ(name.color.a, 0) << "faded out";

  bar->Select(0);  // an empty slot: no name
  RunFrames(2);
  EXPECT_EQ(name.GetText(), "");
  // ItemName is static and takes only an id, so this name can be checked without holding the item.
  EXPECT_EQ(PlayMenu::ItemName(kBarCandy), "Candy A");
}

}  // namespace
}  // namespace Qub
