// The on-screen controls in the game scene, driven by fingers on a 1920 x 1080 screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "game/GameTestSupport.h"
#include "game/core/GameSettings.h"
#include "game/core/Initialization.h"
#include "game/player/InputComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/MenuBase.h"
#include "game/ui/UI.h"
#include "game/ui/PlayMenu.h"
#include "game/ui/UI.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/player/HandOperation.h"
#include "game/ui/BagSystem.h"

namespace Qub {
namespace {

using Engine::GamepadButton;
using Engine::Vec2;

class TouchControlsTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    PlayMenu::touchControls = true;
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kGame);
    ASSERT_TRUE(RunUntil(Initialization::InitCompleted, 60 * 60));
    player = Engine::GameObject::FindWithTag("Player")->GetComponent<InputComponent>();
    ASSERT_NE(player, nullptr);
    player->SetLook(0, 0);
  }
  void TearDown() override {
    PlayMenu::touchControls = false;
    GameTest::TearDown();
  }

  // Fingers touch between frames, as the platform's events would.
  struct Fingers {
    void FingerDown(std::int64_t id, Vec2 at) { Set(id, Engine::TouchPhase::Began, at); }
    void FingerMove(std::int64_t id, Vec2 at) { Set(id, Engine::TouchPhase::Moved, at); }
    void FingerUp(std::int64_t id, Vec2 at) { Set(id, Engine::TouchPhase::Ended, at); }
    static void Set(std::int64_t id, Engine::TouchPhase phase, Vec2 at) {
      Engine::InputSystem::Main().SetVirtualFinger(id, phase, at);
    }
  };
  static Fingers Screen() { return {}; }
  static bool Held(GamepadButton button) { return Engine::InputSystem::Main().GetGamepadButton(button).held; }
  void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

  InputComponent* player = nullptr;
};

TEST_F(TouchControlsTest, TheLeftStickWalksAndTheRightHalfTurnsTheView) {
  const float start = player->transform()->position().z;
  Screen().FingerDown(1, {250, 250});
  RunFrames(1);
  Screen().FingerMove(1, {250, 450});  // past the stick's range: full forward
  Seconds(1);
  EXPECT_GT(player->transform()->position().z - start, 2.0f) << "walked forward";
  Screen().FingerUp(1, {250, 450});
  Seconds(0.5f);
  const float stopped = player->transform()->position().z;
  Seconds(0.5f);
  EXPECT_NEAR(player->transform()->position().z, stopped, 0.05f) << "let go, it stops";

  // A second finger turns the view while the first one walks.
  Screen().FingerDown(1, {250, 250});
  Screen().FingerDown(2, {1400, 500});
  RunFrames(1);
  Screen().FingerMove(1, {250, 450});
  Screen().FingerMove(2, {1700, 500});
  Seconds(0.5f);
  EXPECT_GT(player->euler.y, 5.0f) << "turned right";
  Screen().FingerUp(1, {250, 450});
  Screen().FingerUp(2, {1700, 500});
  RunFrames(2);
}

TEST_F(TouchControlsTest, ATapPutsOnceAndAStillPressDigsUntilLetGo) {
  Screen().FingerDown(3, {1500, 600});
  Seconds(0.15f);
  Screen().FingerUp(3, {1500, 600});
  RunFrames(2);
  EXPECT_TRUE(Held(GamepadButton::East)) << "put held";
  EXPECT_FALSE(Held(GamepadButton::West));
  Seconds(0.3f);
  EXPECT_FALSE(Held(GamepadButton::East)) << "for a quarter of a second";

  Screen().FingerDown(3, {1500, 600});
  Seconds(0.2f);
  EXPECT_FALSE(Held(GamepadButton::West)) << "not yet a hold";
  Seconds(0.3f);
  EXPECT_TRUE(Held(GamepadButton::West)) << "digging";
  Seconds(1);
  EXPECT_TRUE(Held(GamepadButton::West));
  Screen().FingerUp(3, {1500, 600});
  RunFrames(2);
  EXPECT_FALSE(Held(GamepadButton::West));
  EXPECT_FALSE(Held(GamepadButton::East)) << "a hold is no tap";

  // A tap that moves is a look, not a put.
  Screen().FingerDown(3, {1500, 600});
  RunFrames(2);
  Screen().FingerMove(3, {1520, 600});
  RunFrames(2);
  Screen().FingerUp(3, {1520, 600});
  RunFrames(2);
  EXPECT_FALSE(Held(GamepadButton::East));
}

TEST_F(TouchControlsTest, ButtonsHoldTheirControlsWhileTouched) {
  const struct {
    Vec2 at;
    GamepadButton button;
  } buttons[] = {{{1920 - 170, 170}, GamepadButton::North},
                 {{1920 - 170, 340}, GamepadButton::South},
                 {{1920 - 110, 1080 - 110}, GamepadButton::Select},
                 {{1920 - 280, 1080 - 110}, GamepadButton::Start}};
  for (const auto& b : buttons) {
    Screen().FingerDown(4, b.at);
    RunFrames(2);
    EXPECT_TRUE(Held(b.button)) << static_cast<int>(b.button);
    EXPECT_FALSE(Held(GamepadButton::East)) << "a button is not the look area";
    Screen().FingerUp(4, b.at);
    RunFrames(2);
    EXPECT_FALSE(Held(b.button));
    // The Bag button opened the bag menu, which covers the other buttons.
    for (const auto& screen : UI::Instance()->Screens())
      if (auto* menu = dynamic_cast<MenuBase*>(screen.Get())) menu->SetActive(false);
  }
}

TEST_F(TouchControlsTest, AStillPressMayJitterButADragNeverPutsOrDigs) {
  // Jitter within the threshold: still a tap.
  Screen().FingerDown(3, {1500, 600});
  RunFrames(3);
  Screen().FingerMove(3, {1508, 606});
  RunFrames(3);
  Screen().FingerUp(3, {1508, 606});
  RunFrames(2);
  EXPECT_TRUE(Held(GamepadButton::East)) << "put";
  Seconds(0.5f);

  // Out past the threshold and back: a look drag, however still it then stays.
  Screen().FingerDown(3, {1500, 600});
  RunFrames(3);
  Screen().FingerMove(3, {1560, 600});
  RunFrames(3);
  Screen().FingerMove(3, {1500, 600});
  Seconds(1);
  EXPECT_FALSE(Held(GamepadButton::West)) << "no dig";
  Screen().FingerUp(3, {1500, 600});
  RunFrames(2);
  EXPECT_FALSE(Held(GamepadButton::East)) << "no put";

  // A dig that turns into a drag stops digging.
  Screen().FingerDown(3, {1500, 600});
  Seconds(0.5f);
  EXPECT_TRUE(Held(GamepadButton::West));
  Screen().FingerMove(3, {1500, 700});
  RunFrames(2);
  EXPECT_FALSE(Held(GamepadButton::West));
  Screen().FingerUp(3, {1500, 700});
  RunFrames(2);
  EXPECT_FALSE(Held(GamepadButton::East));
}

TEST_F(TouchControlsTest, AHoldEatsWithFoodInHandAndDigsWithAToolWhileTheRingGrows) {
  constexpr std::uint32_t kApple = 312, kPickaxe = 256;
  BagSystem& bag = *BagSystem::Instance();
  bag.inUse.assign(9, nullptr);
  bag.inUse[0] = BagSystem::NewStack(kApple, 3);
  bag.inUse[1] = BagSystem::NewStack(kPickaxe, 1);
  RunFrames(2);
  Screen().FingerDown(3, {1500, 600});
  Seconds(0.5f);
  EXPECT_TRUE(Held(GamepadButton::East)) << "eating holds Put";
  EXPECT_FALSE(Held(GamepadButton::West));
  Screen().FingerUp(3, {1500, 600});
  RunFrames(2);
  EXPECT_FALSE(Held(GamepadButton::East)) << "released at once";
  EXPECT_FALSE(Held(GamepadButton::West));

  // The pickaxe, looking down at the ground: the ring follows the dig.
  PlayMenu* menu = UI::Instance()->Get<PlayMenu>();
  menu->bagBar->Select(1);
  player->SetLook(0, 70);
  RunFrames(2);
  const Engine::Transform& ring = *menu->lookStick->filler->transform();
  Screen().FingerDown(3, {1500, 600});
  Seconds(0.2f);
  EXPECT_EQ(ring.localScale().x, 0) << "not yet digging";
  float last = 0;
  bool grew = false;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    const float scale = ring.localScale().x;
    if (scale == 0) continue;
    EXPECT_GE(scale, 0.3f);
    EXPECT_LE(scale, 1.0f);
    EXPECT_FLOAT_EQ(scale, 0.3f + 0.7f * std::min(player->OperateProgress, 1.0f));
    grew |= scale > last && last > 0;
    last = scale;
  }
  EXPECT_TRUE(grew) << "the ring grows with the dig";
  Screen().FingerUp(3, {1500, 600});
  RunFrames(2);
  EXPECT_EQ(ring.localScale().x, 0);
}

TEST_F(TouchControlsTest, TheHandAimsAtTheLookFingerWhileItIsDown) {
  Engine::Renderer::SetScreenSize({1920, 1080});
  player->SetLook(0, 60);
  RunFrames(2);
  const unsigned mask = player->mask;
  const auto centre = HandOperation::GetRayResult(mask);
  ASSERT_TRUE(centre) << "the ground ahead";
  Screen().FingerDown(3, {1900, 540});
  RunFrames(2);
  const auto right = HandOperation::GetRayResult(mask);
  ASSERT_TRUE(right);
  EXPECT_GT(right->point.x - centre->point.x, 0.5f) << "aimed to the right of the centre";
  Screen().FingerUp(3, {1900, 540});
  RunFrames(2);
  const auto after = HandOperation::GetRayResult(mask);
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->point.x, centre->point.x, 1e-3f) << "back to the centre once lifted";
  Engine::Renderer::SetScreenSize({0, 0});
}

// The settings' button size and side apply at once: bigger buttons stand on the left, the
// move stick on the right, and the look half swaps over with them.
TEST_F(TouchControlsTest, AChangedSizeAndSideMoveTheControlsAtOnce) {
  const GameSettings saved = GameSettings::Current();
  GameSettings::Current().buttonSize = 2;
  GameSettings::Current().buttonsLeft = true;
  GameSettings::Current().Changed();
  RunFrames(1);
  // Jump's centre is its margin (95) and half its doubled side (150) from the bottom-left
  // corner; the old place, bottom right, is now the move stick.
  const struct {
    Vec2 at;
    GamepadButton button;
  } buttons[] = {{{245, 245}, GamepadButton::North},
                 {{245, 245 + 340}, GamepadButton::South},
                 {{185, 1080 - 185}, GamepadButton::Select},
                 {{185 + 340, 1080 - 185}, GamepadButton::Start}};
  for (const auto& b : buttons) {
    Screen().FingerDown(4, b.at);
    RunFrames(2);
    EXPECT_TRUE(Held(b.button)) << static_cast<int>(b.button);
    Screen().FingerUp(4, b.at);
    RunFrames(2);
    for (const auto& screen : UI::Instance()->Screens())
      if (auto* menu = dynamic_cast<MenuBase*>(screen.Get())) menu->SetActive(false);
  }
  Screen().FingerDown(4, {1920 - 170, 170});
  RunFrames(2);
  EXPECT_FALSE(Held(GamepadButton::North)) << "no Jump button at the old place";
  Screen().FingerUp(4, {1920 - 170, 170});
  RunFrames(2);

  // The move stick's centre: its margin (100) and half its doubled side (300) from the
  // bottom-right corner.
  const float start = player->transform()->position().z;
  Screen().FingerDown(1, {1920 - 400, 400});
  RunFrames(1);
  Screen().FingerMove(1, {1920 - 400, 800});
  Seconds(1);
  EXPECT_GT(player->transform()->position().z - start, 2.0f) << "walked forward with the stick on the right";
  Screen().FingerUp(1, {1920 - 400, 800});
  // The left half now looks.
  Screen().FingerDown(2, {700, 700});
  RunFrames(1);
  Screen().FingerMove(2, {900, 700});
  Seconds(0.5f);
  EXPECT_GT(player->euler.y, 5.0f) << "turned right from the left half";
  Screen().FingerUp(2, {900, 700});
  RunFrames(2);
  GameSettings::Current() = saved;
  GameSettings::Current().Changed();
}

// The same swipe turns the view twice as far at twice the touch sensitivity; the mouse's
// sensitivity has no say over a finger.
TEST_F(TouchControlsTest, TouchSensitivityScalesTheLook) {
  const GameSettings saved = GameSettings::Current();
  const auto swipe = [&](float touch, float mouse) {
    GameSettings::Current().touchSensitivity = touch;
    GameSettings::Current().mouseSensitivity = mouse;
    GameSettings::Current().Changed();
    player->SetLook(0, 0);
    RunFrames(1);
    Screen().FingerDown(2, {1400, 500});
    RunFrames(1);
    Screen().FingerMove(2, {1500, 500});  // a third of the look stick's range
    Seconds(0.5f);
    Screen().FingerUp(2, {1500, 500});
    RunFrames(2);
    return player->euler.y;
  };
  const float normal = swipe(1, 1);
  ASSERT_GT(normal, 1.0f);
  EXPECT_NEAR(swipe(2, 1), 2 * normal, 0.1f * normal);
  EXPECT_NEAR(swipe(0.5f, 1), 0.5f * normal, 0.1f * normal);
  EXPECT_NEAR(swipe(1, 3), normal, 0.1f * normal);
  GameSettings::Current() = saved;
  GameSettings::Current().Changed();
}

}  // namespace
}  // namespace Qub
