/*
 * Checks the in-game display in three steps: a screen that hides by scaling to zero, a bar that
 * slides toward a ratio, and the loaded game scene, where the bars follow the player's values and
 * a key frees the pointer. The first two tests build their objects by hand in the active scene;
 * the last must wait until the game has finished initializing.
 */
#include "game/ui/PlayMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/GameTestSupport.h"
#include "game/core/Initialization.h"
#include "game/player/PropertyComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/UI.h"

namespace Qub {
namespace {

// Counts the screen's show and hide notifications.
class CountingScreen : public UIBase {
public:
  int shown = 0, hidden = 0;

protected:
  void OnShow() override { ++shown; }
  void OnHide() override { ++hidden; }
};

class PlayMenuTest : public Testing::GameTest {};

TEST_F(PlayMenuTest, ScreensShowAndHideByScaleOncePerChange) {
  auto* screen = Engine::SceneManager::GetActiveScene().CreateGameObject("Screen")->AddComponent<CountingScreen>();
  EXPECT_TRUE(screen->Active());
  // The screen starts active, so this is no change and sends no notification; the second hide
  // below is dropped the same way.
  screen->SetActive(true);
  EXPECT_EQ(screen->shown, 0);
  screen->SetActive(false);
  screen->SetActive(false);
  EXPECT_EQ(screen->hidden, 1);
  EXPECT_EQ(screen->transform()->localScale(), Engine::Vec3(0));
  // Active() goes by the scale itself, so a scale set without SetActive counts as shown.
  screen->transform()->SetLocalScale(Engine::Vec3(1));  // shown by other means
  EXPECT_TRUE(screen->Active());
}

TEST_F(PlayMenuTest, BarsSlideToTheValueAndHideWhenFullOrEmptyAsAsked) {
  Engine::GameObject* object = Engine::SceneManager::GetActiveScene().CreateGameObject("Bar");
  auto* fill = Engine::GameObject::Create("Full", object->transform())->AddComponent<Engine::Image>();
  auto* bar = object->AddComponent<ProgressBarElement>();
  bar->full = fill;
  bar->UpdateProgress(5, 20);
  RunFrames(1);
  // 5 of 20 is 0.25; after one frame the fill is still on its way down to it.
  EXPECT_GT(fill->GetFillAmount(), 0.25f) << "it slides, it does not jump";
  RunFrames(15);
  EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.25f);
  EXPECT_TRUE(object->activeSelf());

  bar->fullHideSelf = true;
  bar->UpdateProgress(20, 20);
  RunFrames(15);
  EXPECT_FALSE(object->activeSelf());
  // UpdateProgress itself brings the object back, with no frame run in between, since 19 of 20 is
  // no longer full.
  bar->UpdateProgress(19, 20);  // shown again at once
  EXPECT_TRUE(object->activeSelf());

  bar->fullHideSelf = false;
  bar->emptyHideSelf = true;
  bar->UpdateProgress(0, 10);
  RunFrames(15);
  EXPECT_FALSE(object->activeSelf());

  // With both rules, a full bar hides although it is not empty.
  bar->fullHideSelf = true;
  bar->UpdateProgress(10, 10);
  RunFrames(15);
  EXPECT_FALSE(object->activeSelf());
  // 4 of 10 is neither full nor empty, so neither rule hides the bar.
  bar->UpdateProgress(4, 10);
  RunFrames(15);
  EXPECT_TRUE(object->activeSelf());
}

TEST_F(PlayMenuTest, TheHudFollowsThePlayersValuesAndAltFreesThePointer) {
  GameScenes::Register(std::nullopt);
  Engine::SceneManager::LoadScene(GameScenes::kGame);
  ASSERT_TRUE(RunUntil(Initialization::InitCompleted, 60 * 60));
  PlayMenu* menu = UI::Instance()->Get<PlayMenu>();
  ASSERT_NE(menu, nullptr);
  auto* property = Engine::GameObject::FindWithTag("Player")->GetComponent<PropertyComponent>();
  // Gives the bars time to slide; the exact comparisons below hold only once they have settled.
  RunFrames(20);
  EXPECT_FLOAT_EQ(menu->healthBar->full->GetFillAmount(), 1);
  EXPECT_FALSE(menu->armBar->gameObject()->activeSelf()) << "nothing worn";
  EXPECT_FALSE(menu->oxygenBar->gameObject()->activeSelf()) << "full of air";
  // Health is full at 20, so losing 5 leaves 15 of 20, a fill of 0.75.
  property->ApplyHealth(-5);
  RunFrames(20);
  EXPECT_FLOAT_EQ(menu->healthBar->full->GetFillAmount(), 0.75f);

  Engine::InputSystem& input = Engine::InputSystem::Main();
  EXPECT_FALSE(input.GetMouse().IsCursorVisible());
  input.SetVirtualControl("<Keyboard>/leftAlt", 1.0f);
  RunFrames(2);
  EXPECT_TRUE(input.GetMouse().IsCursorVisible());
  EXPECT_FALSE(input.GetMouse().IsCursorLocked());
  input.SetVirtualControl("<Keyboard>/leftAlt", 0.0f);
  RunFrames(2);
  EXPECT_FALSE(input.GetMouse().IsCursorVisible());
}

}  // namespace
}  // namespace Qub
