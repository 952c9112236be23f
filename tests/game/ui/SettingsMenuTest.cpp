// The settings screen's key rows and the world editor's name field, driven through the virtual
// keyboard in the menu scene.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/core/WorldList.h"
#include "game/core/WorldSaveInfo.h"
#include "game/player/QubInput.h"
#include "game/scenes/GameScenes.h"
#include "game/tables/Utility.h"
#include "game/ui/EditMenu.h"
#include "game/ui/FileMenu.h"
#include "game/ui/InputElement.h"
#include "game/ui/MenuElementBase.h"
#include "game/ui/MenuNavigator.h"
#include "game/ui/SettingsMenu.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

class MenuKeyboardTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    for (const Engine::InputBinding* binding : SettingsMenu::RemappableBindings()) original[binding->id] = binding->path;
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kMenu);
    RunFrames(2);
    Utility::Input().Enable();
  }
  void TearDown() override {
    // The action map serves the whole process: its bindings go back as they were.
    for (const auto& [id, path] : original) Utility::Input().Player().Get().ApplyBindingOverride(id, path);
    GameSettings::Current() = GameSettings();
    Utility::Input().Disable();
    GameTest::TearDown();
  }
  template <class T>
  static T* FindInScene() {
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
  }
  // Presses the shown button with this label, as `click` does; false when none shows.
  bool Click(const std::string& label) {
    Engine::Button* button = MenuNavigator::FindButton(label);
    if (button == nullptr) return false;
    button->onClick.Invoke();
    RunFrames(1);
    return true;
  }
  static bool Shown(const std::string& label) { return MenuNavigator::FindButton(label) != nullptr; }
  static std::string BindingId(const char* action, const char* path) {
    for (const Engine::InputBinding* b : SettingsMenu::RemappableBindings())
      if (b->action == action && b->path == path) return b->id;
    return "";
  }
  // Holds a key for a frame and reads the action then.
  bool Drives(const char* key, Engine::InputAction& action) {
    Engine::InputSystem::Main().SetVirtualControl(key, 1.0f);
    RunFrames(1);
    const bool pressed = action.IsPressed();
    Engine::InputSystem::Main().SetVirtualControl(key, 0.0f);
    RunFrames(1);
    return pressed;
  }

  std::map<std::string, std::string> original;
};

// A row of every key and mouse button of the Player map; a pressed row takes the next key at
// once (the old holder of that key gets the old one), Escape keeps the binding, and the next
// start makes the map with the stored bindings.
TEST_F(MenuKeyboardTest, ARemappedKeyDrivesItsActionAtOnceAndAfterARestart) {
  const std::string jump = BindingId("Jump", "<Keyboard>/space");
  const std::string bag = BindingId("Bag", "<Keyboard>/e");
  ASSERT_FALSE(jump.empty());
  ASSERT_TRUE(Click("Settings"));
  for (const char* row : {"Move up: w", "Move down: s", "Move left: a", "Move right: d", "Jump: space", "Cursor: alt",
                          "Put: mouse rightButton", "Dig: mouse leftButton", "Bag: e", "Pause: escape", "Run: leftCtrl"})
    EXPECT_TRUE(Shown(row)) << row;

  ASSERT_TRUE(Click("Jump: space"));
  EXPECT_TRUE(Shown("Jump: press a key"));
  PressControl("<Keyboard>/j");
  EXPECT_TRUE(Shown("Jump: j"));
  QubInput::PlayerActions player = Utility::Input().Player();
  EXPECT_TRUE(Drives("<Keyboard>/j", player.Jump())) << "at once";
  EXPECT_FALSE(Drives("<Keyboard>/space", player.Jump()));

  // A composite part, and a key another binding holds: they trade.
  ASSERT_TRUE(Click("Move up: w"));
  PressControl("<Keyboard>/upArrow");
  EXPECT_TRUE(Shown("Move up: upArrow"));
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/upArrow", 1.0f);
  RunFrames(1);
  EXPECT_GT(player.Move().ReadValue<Engine::Vec2>().y, 0.5f) << "the new key walks forward";
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/upArrow", 0.0f);
  RunFrames(1);
  ASSERT_TRUE(Click("Bag: e"));
  PressControl("<Keyboard>/j");
  EXPECT_TRUE(Shown("Bag: j"));
  EXPECT_TRUE(Shown("Jump: e")) << "Jump took Bag's old key";
  EXPECT_TRUE(Drives("<Keyboard>/e", player.Jump()));
  EXPECT_TRUE(Drives("<Keyboard>/j", player.Bag()));

  // Escape keeps the binding and the screen.
  ASSERT_TRUE(Click("Run: leftCtrl"));
  PressControl("<Keyboard>/escape");
  EXPECT_TRUE(Shown("Run: leftCtrl"));
  EXPECT_TRUE(FindInScene<SettingsMenu>()->Active());
  EXPECT_TRUE(Drives("<Keyboard>/leftCtrl", player.Run()));

  // Leaving the screen stores the bindings; a new start reads them before making its map.
  ASSERT_TRUE(Click("Back"));
  Engine::StoredSettings stored(dataFolder / Engine::StoredSettings::FileName);
  stored.Load();
  Lumo::PlayerPrefsHelp::Use(&stored);
  GameSettings restarted;
  restarted.Load();
  Lumo::PlayerPrefsHelp::Use(&*prefs);
  EXPECT_EQ(restarted.keyBindings.at(jump), "<Keyboard>/e");
  EXPECT_EQ(restarted.keyBindings.at(bag), "<Keyboard>/j");
  QubInput::bindingOverrides = restarted.keyBindings;
  QubInput next;
  QubInput::bindingOverrides.clear();
  next.Enable();
  EXPECT_TRUE(Drives("<Keyboard>/e", next.Player().Jump()));
  EXPECT_FALSE(Drives("<Keyboard>/space", next.Player().Jump()));
  EXPECT_TRUE(Drives("<Keyboard>/j", next.Player().Bag()));
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/upArrow", 1.0f);
  RunFrames(1);
  EXPECT_GT(next.Player().Move().ReadValue<Engine::Vec2>().y, 0.5f);
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/upArrow", 0.0f);
  RunFrames(1);
  next.Disable();
}

// "Default keys" gives every binding its own key back, at once, and forgets the stored ones.
TEST_F(MenuKeyboardTest, DefaultKeysBringBackEveryBinding) {
  ASSERT_TRUE(Click("Settings"));
  ASSERT_TRUE(Click("Jump: space"));
  PressControl("<Keyboard>/e");  // Bag gives up e for space
  ASSERT_TRUE(Click("Dig: mouse leftButton"));
  PressControl("<Keyboard>/k");
  ASSERT_TRUE(Shown("Bag: space"));
  ASSERT_FALSE(GameSettings::Current().keyBindings.empty());
  ASSERT_TRUE(Click("Default keys"));
  for (const char* row : {"Jump: space", "Bag: e", "Dig: mouse leftButton"}) EXPECT_TRUE(Shown(row)) << row;
  EXPECT_TRUE(GameSettings::Current().keyBindings.empty());
  QubInput::PlayerActions player = Utility::Input().Player();
  EXPECT_TRUE(Drives("<Keyboard>/space", player.Jump()));
  EXPECT_TRUE(Drives("<Keyboard>/e", player.Bag()));
  EXPECT_FALSE(Drives("<Keyboard>/k", player.Dig()));
}

// The map refuses what it cannot bind and changes nothing then.
TEST_F(MenuKeyboardTest, AnOverrideTheMapCannotBindChangesNothing) {
  Engine::InputActionMap& map = Utility::Input().Player().Get();
  const std::string jump = BindingId("Jump", "<Keyboard>/space");
  std::string composite;
  for (const Engine::InputBinding* b : map.bindings())
    if (b->isComposite) composite = b->id;
  ASSERT_FALSE(composite.empty());
  EXPECT_FALSE(map.ApplyBindingOverride(jump, "<Keyboard>/noSuchKey"));
  EXPECT_FALSE(map.ApplyBindingOverride("no-such-id", "<Keyboard>/k"));
  EXPECT_FALSE(map.ApplyBindingOverride(composite, "<Keyboard>/k"));
  EXPECT_FALSE(SettingsMenu::Remap(jump, "<Keyboard>/noSuchKey"));
  EXPECT_TRUE(GameSettings::Current().keyBindings.empty());
  EXPECT_TRUE(Drives("<Keyboard>/space", Utility::Input().Player().Jump()));
}

// The editor's name field takes typed text (Chinese included), Backspace takes the last
// character, and closing the editor stores the name the list then shows.
TEST_F(MenuKeyboardTest, TheWorldNameIsTypedIntoTheEditor) {
  const WorldList worlds(WorldSaveInfo::DataFolder());
  const WorldList::Outcome made = worlds.Create("Old", 5);
  ASSERT_TRUE(made) << made.error;
  ASSERT_TRUE(Click("Play"));
  ASSERT_TRUE(Click("Edit"));
  EditMenu* editor = FindInScene<EditMenu>();
  ASSERT_TRUE(editor->Active());
  auto* name = MenuElementBase::GetElementFromThisMenu<InputElement>(editor->rightView->transform(), 0);
  ASSERT_NE(name, nullptr);
  Engine::TextField* field = name->input.Get();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetText(), "Old");
  field->Activate();
  RunFrames(1);
  for (int i = 0; i < 3; ++i) PressControl("<Keyboard>/backspace");
  Engine::InputSystem::Main().TypeVirtualText("我的世界");
  RunFrames(1);
  Engine::InputSystem::Main().TypeVirtualText(" 2x");
  RunFrames(1);
  PressControl("<Keyboard>/backspace");
  EXPECT_EQ(field->GetText(), "我的世界 2");
  EXPECT_EQ(editor->worldName->GetText(), "我的世界 2") << "every change shows in the title";
  PressControl("<Keyboard>/enter");
  ASSERT_TRUE(Click("Back"));
  EXPECT_TRUE(FindInScene<FileMenu>()->Active());
  const std::optional<WorldList::Entry> renamed = worlds.Find(made.file);
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->name, "我的世界 2");
  EXPECT_EQ(renamed->file, made.file) << "the file keeps its name";
}

}  // namespace
}  // namespace Qub
