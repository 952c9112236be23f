/*
 * Loads the menu scene and steers it through virtual keyboard and gamepad controls alone, then
 * reads the outcome from the navigator's focus, the screens' active state and the current
 * settings. Tap feeds in one press at a time, and FocusedLabel turns the focused control into text
 * to compare. Within a test, every expectation rests on the focus and screen that the taps before
 * it left behind.
 */
#include "game/ui/MenuNavigator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/FileMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/SettingsMenu.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

// The menu scene driven by keys and a gamepad alone.
class MenuNavigatorTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kMenu);
    RunFrames(2);
    navigator = FindInScene<MenuNavigator>();
    ASSERT_NE(navigator, nullptr);
  }
  // Takes the first match in root order, or null when there is none. A hidden screen is found too,
  // so a test can ask it whether it is active.
  template <class T>
  static T* FindInScene() {
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
  }
  // A press of one frame.
  void Tap(const std::string& path) {
    Engine::InputSystem::Main().SetVirtualControl(path, 1.0f);
    RunFrames(1);
    // The released frame makes a second Tap of the same control a new press instead of one long
    // hold.
    Engine::InputSystem::Main().SetVirtualControl(path, 0.0f);
    RunFrames(1);
  }
  // An empty string means no focus, "?" a focused control without a Text.
  std::string FocusedLabel() const {
    Engine::Selectable* focused = navigator->Focused();
    if (focused == nullptr) return "";
    const Engine::Text* text = focused->gameObject()->GetComponentInChildren<Engine::Text>();
    return text ? text->GetText() : "?";
  }

  MenuNavigator* navigator = nullptr;
};

TEST_F(MenuNavigatorTest, ArrowsMoveTheFocusEnterPressesEscapeGoesBack) {
  EXPECT_EQ(navigator->Focused(), nullptr);
  Tap("<Keyboard>/downArrow");
  EXPECT_EQ(FocusedLabel(), "Play");
  Tap("<Keyboard>/downArrow");
  EXPECT_EQ(FocusedLabel(), "Settings");
  // Up from Settings reaches Play, and up again passes the top to Quit.
  Tap("<Keyboard>/upArrow");
  Tap("<Keyboard>/upArrow");
  EXPECT_EQ(FocusedLabel(), "Quit") << "the focus wraps round";
  Tap("<Keyboard>/downArrow");
  EXPECT_EQ(FocusedLabel(), "Play");
  Tap("<Keyboard>/enter");
  auto* files = FindInScene<FileMenu>();
  auto* main = FindInScene<MainMenu>();
  ASSERT_TRUE(files && main);
  EXPECT_TRUE(files->Active());
  EXPECT_FALSE(main->Active());
  EXPECT_EQ(navigator->Focused(), nullptr) << "the focused button went with its screen";
  Tap("<Keyboard>/downArrow");
  EXPECT_EQ(FocusedLabel(), "New World") << "only the shown screen's controls take the focus";
  Tap("<Keyboard>/escape");
  EXPECT_TRUE(main->Active());
  EXPECT_FALSE(files->Active());
}

TEST_F(MenuNavigatorTest, TheGamepadDoesTheSameAndSidewaysChangesASlider) {
  GameSettings& settings = GameSettings::Current();
  const GameSettings saved = settings;
  Tap("<Gamepad>/dpad/down");
  Tap("<Gamepad>/dpad/down");
  EXPECT_EQ(FocusedLabel(), "Settings");
  Tap("<Gamepad>/buttonSouth");
  auto* screen = FindInScene<SettingsMenu>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->Active());
  Tap("<Gamepad>/dpad/down");
  // The cast gives null for no focus as well as for another kind of control, so one check covers
  // both.
  auto* slider = dynamic_cast<Engine::Slider*>(navigator->Focused());
  ASSERT_NE(slider, nullptr) << "the render distance comes first";
  // One tap is worth one whole unit, so the loaded distance must leave room for a step up.
  const int before = settings.renderDistance;
  Tap("<Gamepad>/dpad/right");
  EXPECT_EQ(settings.renderDistance, before + 1) << "applied at once";
  Tap("<Keyboard>/leftArrow");
  EXPECT_EQ(settings.renderDistance, before);
  Tap("<Gamepad>/buttonEast");
  EXPECT_FALSE(screen->Active());
  EXPECT_TRUE(FindInScene<MainMenu>()->Active());
  // settings refers to the current settings, so this writes the copy from the start back into
  // them.
  settings = saved;
  settings.Changed();
}

}  // namespace
}  // namespace Qub
