// The UI framework in a bare scene: a canvas with the UI, a play screen, two menus and panels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/GameTestSupport.h"
#include "game/player/QubInput.h"
#include "game/tables/Utility.h"
#include "game/ui/ButtonElement.h"
#include "game/ui/InputElement.h"
#include "game/ui/MenuBase.h"
#include "game/ui/ScaleAnim.h"
#include "game/ui/UI.h"

namespace Qub {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// Records what happened to a screen, in order, into a shared log.
template <class Base>
class Recorder : public Base {
public:
  // Note skips a null log. Add sets this pointer only after AddComponent has returned, so anything
  // a screen did while it was being added would not be recorded.
  std::vector<std::string>* log = nullptr;
  std::string name;

  // The base runs first, so whatever it initialises is noted before this object: a menu's "init"
  // comes after those of its panels.
  void Initialize() override {
    Base::Initialize();
    Note("init");
  }

protected:
  void OnShow() override { Note("show"); }
  void OnHide() override { Note("hide"); }

private:
  void Note(const char* what) {
    if (log) log->push_back(name + " " + what);
  }
};

// These classes add no behaviour. Each one is a type of its own, so that lookups by class such as
// Get and GetPanel have something to tell apart.
class TestScreen : public Recorder<UIBase> {};
class TestMenu : public Recorder<MenuBase> {};
class TestPanel : public Recorder<PanelBase> {};
// Derives from TestPanel, not from Recorder, so that a lookup for TestPanel has a derived
// candidate it must pass over.
class OtherPanel : public TestPanel {};
class EndMenu : public Recorder<MenuBase> {
public:
  bool CanClose() const override { return false; }
};

// Runs UpdateUI each frame, as the game manager does.
class Driver : public Engine::Component {
protected:
  void Update() override { UI::Instance()->UpdateUI(); }
};

class UIFrameworkTest : public Testing::GameTest {
protected:
  // Builds the canvas and the UI but does not initialise it: a test first adds its screens and
  // sets the menu fields, then calls Initialize itself. The UI exists before the Driver, whose
  // Update goes through UI::Instance().
  void SetUp() override {
    GameTest::SetUp();
    Utility::Input().Enable();
    Engine::GameObject* root = Engine::SceneManager::GetActiveScene().CreateGameObject("UI");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    ui = root->AddComponent<UI>();
    canvas = root->transform();
    Engine::SceneManager::GetActiveScene().CreateGameObject("Driver")->AddComponent<Driver>();
  }
  void TearDown() override {
    Utility::Input().Disable();
    GameTest::TearDown();
  }

  // Creates a screen that fills its parent. A hidden one gets scale zero before the component is
  // added, so the component never sees itself at full size first. The parent decides the role:
  // screens go under the canvas, panels somewhere below their menu.
  template <class T>
  T* Add(const std::string& name, Engine::Transform* parent, bool shown = true) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->Stretch();
    if (!shown) rect->transform()->SetLocalScale(Vec3(0));
    T* screen = rect->gameObject()->template AddComponent<T>();
    screen->log = &log;
    screen->name = name;
    return screen;
  }
  // Both conditions must hold, so EXPECT_FALSE(CursorFree()) already passes when the cursor is
  // only locked or only hidden.
  static bool CursorFree() {
    const Engine::Mouse& mouse = Engine::InputSystem::Main().GetMouse();
    return mouse.IsCursorVisible() && !mouse.IsCursorLocked();
  }

  UI* ui = nullptr;
  Engine::Transform* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(UIFrameworkTest, ScreensRegisterInTreeOrderAndMenusInitialiseTheirPanels) {
  auto* play = Add<TestScreen>("play", canvas);
  auto* bag = Add<TestMenu>("bag", canvas, false);
  Add<TestPanel>("store", bag->transform());
  // A plain rect between menu and panel: "craft" is a grandchild of the bag, which shows that
  // panels are found below the first level too.
  auto* nested = Engine::RectTransform::Create("Right", bag->transform());
  Add<OtherPanel>("craft", nested->transform());
  Add<TestMenu>("pause", canvas, false);
  ui->Initialize();

  EXPECT_EQ(log, (std::vector<std::string>{"play init", "store init", "craft init", "bag init", "pause init"}))
      << "a menu initialises its panels; the UI does not register them itself";
  ASSERT_EQ(ui->Screens().size(), 3u);
  EXPECT_EQ(ui->Get<TestScreen>(), play);
  EXPECT_EQ(ui->Get<EndMenu>(), nullptr);
  EXPECT_EQ(ui->Get<PanelBase>(), nullptr) << "panels are not screens";

  // The exact class only: a panel of a derived class does not answer for its base.
  ASSERT_EQ(bag->Panels().size(), 2u);
  EXPECT_EQ(bag->GetPanel<TestPanel>()->name, "store");
  EXPECT_EQ(bag->GetPanel<OtherPanel>()->name, "craft");
  EXPECT_EQ(bag->GetPanel<PanelBase>(), nullptr);

  // The play screen is shown already, and Show still returns it. A class with no registered screen
  // gives null.
  EXPECT_EQ(ui->Show<TestScreen>(), play);
  EXPECT_EQ(ui->Show<EndMenu>(), nullptr);
}

TEST_F(UIFrameworkTest, BagAndPauseOpenTheirMenusOnlyWhileNoMenuIsShownAndEscapeClosesThem) {
  Add<TestScreen>("play", canvas);
  auto* bag = Add<TestMenu>("bag", canvas, false);
  auto* pause = Add<TestMenu>("pause", canvas, false);
  ui->bagMenu = bag;
  ui->pauseMenu = pause;
  ui->Initialize();
  // Drops the "init" entries, so the comparisons below hold only shows and hides.
  log.clear();
  RunFrames(1);
  EXPECT_FALSE(ui->IsInUI());
  EXPECT_FALSE(CursorFree());

  PressControl("<Keyboard>/e");
  EXPECT_TRUE(bag->Active());
  EXPECT_TRUE(ui->IsInUI());
  EXPECT_TRUE(CursorFree());
  PressControl("<Keyboard>/e");     // Bag again: nothing
  PressControl("<Gamepad>/start");  // Pause over the bag: nothing
  EXPECT_EQ(log, (std::vector<std::string>{"bag show"}));
  EXPECT_FALSE(pause->Active());

  // Escape is also Pause: it closes the bag and does not open the pause menu in that frame.
  PressControl("<Keyboard>/escape");
  EXPECT_FALSE(bag->Active());
  EXPECT_FALSE(pause->Active());
  EXPECT_FALSE(ui->IsInUI());
  EXPECT_FALSE(CursorFree());

  // The same key as before, but no menu is shown now, so this time it acts as Pause.
  PressControl("<Keyboard>/escape");
  EXPECT_TRUE(pause->Active());
  PressControl("<Gamepad>/buttonEast");
  EXPECT_FALSE(pause->Active());
  EXPECT_EQ(log, (std::vector<std::string>{"bag show", "bag hide", "pause show", "pause hide"}));

  // Without a menu for the action, nothing opens.
  ui->bagMenu = {};
  PressControl("<Keyboard>/e");
  EXPECT_FALSE(ui->IsInUI());
}

TEST_F(UIFrameworkTest, TheCloseButtonHidesItsMenuAndAClosingMenuStaysShown) {
  // Added as shown, so the UI counts as being in a menu after the first frame without any key
  // press.
  auto* bag = Add<TestMenu>("bag", canvas);
  bag->AddCloseButton();
  auto* end = Add<EndMenu>("end", canvas, false);
  ui->Initialize();
  RunFrames(1);
  EXPECT_TRUE(ui->IsInUI());
  // This comes to (1832, 992). Screen y grows upwards, so a large y lies near the top.
  TapAt({1920 - 40 - 48, 1080 - 40 - 48});  // the button's centre, near the top right corner
  EXPECT_FALSE(bag->Active());
  EXPECT_FALSE(ui->IsInUI());

  // The bag is hidden by now and no pause menu is set, so Escape can only concern this menu.
  end->SetActive(true);
  PressControl("<Keyboard>/escape");
  EXPECT_TRUE(end->Active()) << "a menu that cannot close ignores Escape";
}

TEST_F(UIFrameworkTest, GameFailHidesEveryScreenAndShowsTheFailMenu) {
  auto* play = Add<TestScreen>("play", canvas);
  auto* bag = Add<TestMenu>("bag", canvas);
  auto* fail = Add<EndMenu>("fail", canvas, false);
  ui->failMenu = fail;
  ui->Initialize();
  log.clear();

  // A first argument of 1 changes nothing, while 0 brings up the fail menu. No frame runs in
  // between: the screens change within the call. The fail menu starts hidden, so the log has no
  // "fail hide".
  ui->OnGameFail(1, 20);
  EXPECT_TRUE(log.empty());
  ui->OnGameFail(0, 20);
  EXPECT_FALSE(play->Active());
  EXPECT_FALSE(bag->Active());
  EXPECT_TRUE(fail->Active());
  EXPECT_EQ(log, (std::vector<std::string>{"play hide", "bag hide", "fail show"}));
}

TEST_F(UIFrameworkTest, ButtonElementsTakeALabelAndAClickAction) {
  auto* list = Engine::RectTransform::Create("List", canvas);
  list->Stretch();
  int clicks = 0;
  // The cast gives null both for a failed creation and for an element of another class, and the
  // assertions below catch either.
  auto* first = dynamic_cast<ButtonElement*>(MenuElementBase::AddElementToThisMenu(MenuElementBase::Button, list->transform()));
  auto* second = dynamic_cast<ButtonElement*>(MenuElementBase::AddElementToThisMenu(MenuElementBase::Button, list->transform()));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Indices start at 0, so with two elements index 1 is the second and index 2 is past the end,
  // which gives null.
  EXPECT_EQ(MenuElementBase::GetElementFromThisMenu<ButtonElement>(list->transform(), 1), second);
  EXPECT_EQ(MenuElementBase::GetElementFromThisMenu<ButtonElement>(list->transform(), 2), nullptr);
  EXPECT_EQ(MenuElementBase::AddElementToThisMenu("Assets/Res/MainBundle/UI/Nothing.prefab", list->transform()), nullptr);

  // The arguments travel as std::any, which hands a value back only under the exact type it was
  // stored as. That is why the action is a std::function and not the bare lambda, and the label a
  // std::string and not a literal.
  const std::function<void()> count = [&clicks] { ++clicks; };
  first->Init({std::string("Play"), count});
  second->Init({std::string("Only a label")});  // one argument: left blank
  EXPECT_EQ(first->nameTxt->GetText(), "Play");
  EXPECT_EQ(second->nameTxt->GetText(), "");
  // Moves the second button 200 down from the centre, so the taps at y 540 and y 340 (540 - 200)
  // each meet a different button.
  second->GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -200};
  RunFrames(1);
  TapAt({960, 540});
  TapAt({960, 340});
  EXPECT_EQ(clicks, 1) << "the labelled button acts, the blank one does nothing";
}

TEST_F(UIFrameworkTest, InputElementsTakeATitleAnEditFlagAndAChangeAction) {
  auto* list = Engine::RectTransform::Create("List", canvas);
  list->Stretch();
  auto* field = dynamic_cast<InputElement*>(MenuElementBase::AddElementToThisMenu(MenuElementBase::Input, list->transform()));
  ASSERT_NE(field, nullptr);
  std::vector<std::string> changes;
  const std::function<void(const std::string&)> note = [&changes](const std::string& text) { changes.push_back(text); };

  field->Init({std::string("Seed"), true});  // two arguments: nothing
  EXPECT_EQ(field->title->GetText(), "");
  // The flag says whether the field may be edited, so true leaves readOnly false.
  field->Init({std::string("Seed"), true, note});
  EXPECT_EQ(field->title->GetText(), "Seed");
  EXPECT_FALSE(field->input->readOnly);
  // SetText reports "42" to the action. FreshData then replaces the text with "7" without
  // reporting it, so the list keeps one entry.
  field->input->SetText("42");
  field->FreshData("7");
  EXPECT_EQ(field->input->GetText(), "7");
  EXPECT_EQ(changes, (std::vector<std::string>{"42"})) << "a shown value is no edit";

  auto* fixed = dynamic_cast<InputElement*>(MenuElementBase::AddElementToThisMenu(MenuElementBase::Input, list->transform()));
  // An empty std::any still counts as the third argument: the title and the flag are applied
  // without an action.
  fixed->Init({std::string("Name"), false, std::any()});
  EXPECT_EQ(fixed->title->GetText(), "Name");
  EXPECT_TRUE(fixed->input->readOnly);
}

TEST_F(UIFrameworkTest, ScaleAnimPulsesBackAndForthAndStopsWhereItStands) {
  Engine::RectTransform* rect = Engine::RectTransform::Create("Pulse", canvas);
  auto* anim = rect->gameObject()->AddComponent<ScaleAnim>();
  // The small scale is set as the component is added, before any frame has run.
  EXPECT_EQ(rect->transform()->localScale(), Vec3(ScaleAnim::kSmall));
  RunFrames(48);  // 0.8 s: the first leg is done
  EXPECT_NEAR(rect->transform()->localScale().x, ScaleAnim::kLarge, 0.01f);
  // 24 frames are 0.4 s, half of a 0.8 s leg, so the scale is midway between the two ends.
  RunFrames(24);  // half way back
  EXPECT_NEAR(rect->transform()->localScale().x, (ScaleAnim::kSmall + ScaleAnim::kLarge) / 2, 0.01f);
  anim->SetEnabled(false);
  const Vec3 stopped = rect->transform()->localScale();
  // Half a second, long enough for a running animation to move visibly away from the stored scale.
  RunFrames(30);
  EXPECT_EQ(rect->transform()->localScale(), stopped);
  RunFrames(1);
  // The scale is back at the small end as soon as SetEnabled returns, with no frame needed.
  anim->SetEnabled(true);
  EXPECT_EQ(rect->transform()->localScale(), Vec3(ScaleAnim::kSmall)) << "enabled again, it starts over";
}

}  // namespace
}  // namespace Qub
