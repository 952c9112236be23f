/*
 * Checks the player's input actions, first as the JSON document that describes them and then as a
 * live action map driven through virtual devices. The document test compares actions and bindings
 * by position, so their order counts as much as their content. The fixture tests share the one map
 * behind Utility::Input(): each sets a virtual control, runs a frame so that the change takes
 * effect, and then reads the action or what its callbacks recorded. Because that map outlives a
 * test, receivers and tokens that point at local objects are removed before those objects go. The
 * last test builds a second map to try remapped keys beside the shared one.
 */
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/GameTestSupport.h"
#include "game/player/QubInput.h"
#include "game/tables/Consts.h"
#include "game/tables/Utility.h"

namespace Qub {
namespace {

using Engine::InputAction;
using Engine::Vec2;
using Testing::GameTest;

// Every notification a receiver gets, as "Action phase button".
class PlayerReceiver : public QubInput::IPlayerActions {
public:
  // In order of arrival. Tests compare the whole list, so an extra, missing or reordered
  // notification fails them.
  std::vector<std::string> calls;
  void OnMove(const QubInput::CallbackContext& c) override { Record("Move", c); }
  void OnLook(const QubInput::CallbackContext& c) override { Record("Look", c); }
  void OnJump(const QubInput::CallbackContext& c) override { Record("Jump", c); }
  void OnCursor(const QubInput::CallbackContext& c) override { Record("Cursor", c); }
  void OnPut(const QubInput::CallbackContext& c) override { Record("Put", c); }
  void OnDig(const QubInput::CallbackContext& c) override { Record("Dig", c); }
  void OnBag(const QubInput::CallbackContext& c) override { Record("Bag", c); }
  void OnPause(const QubInput::CallbackContext& c) override { Record("Pause", c); }
  void OnRun(const QubInput::CallbackContext& c) override { Record("Run", c); }

private:
  void Record(const std::string& action, const QubInput::CallbackContext& c) {
    // The button state is added apart from the phase because the two can disagree: Jump also
    // performs on release, which is recorded as "Jump performed up".
    const char* phase = c.started() ? "started" : c.performed() ? "performed" : "canceled";
    calls.push_back(action + " " + phase + (c.ReadValueAsButton() ? " down" : " up"));
  }
};

// Utility::Input() as the game uses it, enabled for each test and left disabled after it.
class QubInputTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Utility::Input().Enable();
  }
  // Undoes SetUp in reverse order, so the shared map is disabled while the base fixture is still
  // up.
  void TearDown() override {
    Utility::Input().Disable();
    GameTest::TearDown();
  }
  // Sets a virtual control, then runs a frame, in which it takes effect.
  void Set(const char* path, float value) {
    // A button's value stays until it is set again, so a test has to set 0 to release what it
    // pressed.
    Engine::InputSystem::Main().SetVirtualControl(path, value);
    RunFrames(1);
  }
  void Set(const char* path, Vec2 value) {
    Engine::InputSystem::Main().SetVirtualControl(path, value);
    RunFrames(1);
  }
  // Returned by value, yet it acts on the shared map: callbacks added through one temporary are
  // still there for the next.
  QubInput::PlayerActions Player() { return Utility::Input().Player(); }
};

// The tolerance absorbs float rounding from normalising and scaling.
void ExpectVec2Close(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(QubInputDocumentTest, HoldsThePlayerMapAsWrittenAndThenTheGamepadBindings) {
  const auto document = nlohmann::json::parse(QubInput::Document());
  EXPECT_EQ(document["name"], "QubInput");
  EXPECT_TRUE(document["controlSchemes"].empty());
  // An assertion rather than an expectation, since indexing a const JSON array past its end on the
  // next line would be undefined.
  ASSERT_EQ(document["maps"].size(), 1u);
  const auto& map = document["maps"][0];
  EXPECT_EQ(map["name"], "Player");

  const struct {
    const char* name;
    const char* type;
    const char* expected;
    // True just for Move and Look, the two Value actions; the buttons have it false.
    bool initialStateCheck;
  } actions[] = {
      {"Move", "Value", "Vector2", true}, {"Look", "Value", "Vector2", true}, {"Jump", "Button", "", false},
      {"Cursor", "Button", "", false},    {"Put", "Button", "", false},       {"Dig", "Button", "", false},
      {"Bag", "Button", "", false},       {"Pause", "Button", "", false},     {"Run", "Button", "", false},
  };
  ASSERT_EQ(map["actions"].size(), std::size(actions));
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    const auto& a = map["actions"][i];
    EXPECT_EQ(a["name"], actions[i].name);
    EXPECT_EQ(a["type"], actions[i].type) << actions[i].name;
    EXPECT_EQ(a["expectedControlType"], actions[i].expected) << actions[i].name;
    EXPECT_EQ(a["initialStateCheck"], actions[i].initialStateCheck) << actions[i].name;
    EXPECT_EQ(a["processors"], "") << actions[i].name;
    EXPECT_EQ(a["interactions"], "") << actions[i].name;
  }

  // Compared as text, so the number's spelling matters too. Both Jump bindings carry the same
  // string, which keeps keyboard and gamepad alike.
  const char* press = "Press(pressPoint=1.401298E-45,behavior=2)";
  // In document order: the 2DVector row is the composite and the four rows after it are its parts,
  // while the other rows stand alone. There are 18 written rows and 3 added for the gamepad, 21 in
  // all.
  const struct {
    const char* action;
    const char* name;
    const char* path;
    bool composite;
    bool part;
    const char* processors;
    const char* interactions;
  } bindings[] = {
      {"Move", "", "<Gamepad>/leftStick", false, false, "", ""},
      {"Move", "2D Vector", "2DVector", true, false, "", ""},
      {"Move", "up", "<Keyboard>/w", false, true, "", ""},
      {"Move", "down", "<Keyboard>/s", false, true, "", ""},
      {"Move", "left", "<Keyboard>/a", false, true, "", ""},
      {"Move", "right", "<Keyboard>/d", false, true, "", ""},
      {"Look", "", "<Gamepad>/rightStick", false, false, "ScaleVector2(x=5,y=5)", ""},
      {"Look", "", "<Mouse>/delta", false, false, "", ""},
      {"Jump", "", "<Keyboard>/space", false, false, "", press},
      {"Cursor", "", "<Keyboard>/alt", false, false, "", ""},
      {"Put", "", "<Mouse>/rightButton", false, false, "", ""},
      {"Put", "", "<Gamepad>/buttonEast", false, false, "", ""},
      {"Dig", "", "<Mouse>/leftButton", false, false, "", ""},
      {"Dig", "", "<Gamepad>/buttonWest", false, false, "", ""},
      {"Bag", "", "<Keyboard>/e", false, false, "", ""},
      {"Pause", "", "<Keyboard>/escape", false, false, "", ""},
      {"Run", "", "<Gamepad>/buttonSouth", false, false, "", ""},
      {"Run", "", "<Keyboard>/leftCtrl", false, false, "", ""},
      // The gamepad's own, after the written ones.
      {"Jump", "", "<Gamepad>/buttonNorth", false, false, "", press},
      {"Bag", "", "<Gamepad>/select", false, false, "", ""},
      {"Pause", "", "<Gamepad>/start", false, false, "", ""},
  };
  ASSERT_EQ(map["bindings"].size(), std::size(bindings));
  for (std::size_t i = 0; i < std::size(bindings); ++i) {
    const auto& b = map["bindings"][i];
    // Messages count from 1, whereas FindBinding counts from 0: "binding 21" here is index 20
    // there.
    const std::string what = "binding " + std::to_string(i + 1);
    EXPECT_EQ(b["action"], bindings[i].action) << what;
    EXPECT_EQ(b["name"], bindings[i].name) << what;
    EXPECT_EQ(b["path"], bindings[i].path) << what;
    EXPECT_EQ(b["isComposite"], bindings[i].composite) << what;
    EXPECT_EQ(b["isPartOfComposite"], bindings[i].part) << what;
    EXPECT_EQ(b["processors"], bindings[i].processors) << what;
    EXPECT_EQ(b["interactions"], bindings[i].interactions) << what;
    EXPECT_EQ(b["groups"], "") << what;
  }

  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  // A set drops duplicates, so a repeated id shows up as a smaller size. With 1 map, 9 actions and
  // 21 bindings it must hold 31; two equal ids would leave 30.
  std::set<std::string> ids = {map["id"]};
  for (const auto* list : {&map["actions"], &map["bindings"]})
    for (const auto& entry : *list) ids.insert(entry["id"].get<std::string>());
  EXPECT_EQ(ids.size(), 1 + std::size(actions) + std::size(bindings)) << "every id differs";
  for (const std::string& id : ids) EXPECT_TRUE(std::regex_match(id, guid)) << id;
}

TEST_F(QubInputTest, EveryWrittenBindingIsInUseAndTheNamesMatchTheConstants) {
  QubInput& input = Utility::Input();
  // Each call must give the same object, since the fixture enables the map through one call and
  // the tests use it through others.
  EXPECT_EQ(&input, &Utility::Input());
  EXPECT_EQ(input.bindings().size(), 21u) << "no binding was skipped";
  const std::string_view names[] = {Consts::Input::Move,   Consts::Input::Look,  Consts::Input::Jump,
                                    Consts::Input::Cursor, Consts::Input::Put,   Consts::Input::Dig,
                                    Consts::Input::Bag,    Consts::Input::Pause, Consts::Input::Run};
  const auto actions = input.GetActions();
  ASSERT_EQ(actions.size(), std::size(names));
  for (std::size_t i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(actions[i]->name(), names[i]);
    // Pointers are compared, so the lookup by name has to return the very action in the list and
    // not an equal one.
    EXPECT_EQ(input.FindAction(names[i]), actions[i]);
    EXPECT_TRUE(input.Contains(*actions[i]));
  }
  // A name qualified by its map finds the same action as the plain name does.
  EXPECT_EQ(&Player().Jump(), input.FindAction("Player/Jump"));
  EXPECT_EQ(&Player().Get(), &Player().Run().actionMap());
  Engine::InputAction* bound = nullptr;
  Engine::InputBinding mask;
  // Only the path is filled in, so it alone selects the binding. Index 20 is the last of the 21,
  // the gamepad's Pause.
  mask.path = "<Gamepad>/start";
  EXPECT_EQ(input.FindBinding(mask, bound), 20);
  EXPECT_EQ(bound, &Player().Pause());
}

TEST_F(QubInputTest, TheGameEdgeCases) {
  // W and D together point to (1, 1), of length about 1.414; normalised, each part is about 0.707,
  // so a diagonal is no stronger than a single key.
  const float d = std::sqrt(0.5f);
  Set("<Keyboard>/w", 1.0f);
  Set("<Keyboard>/d", 1.0f);
  ExpectVec2Close(Player().Move().ReadValue<Vec2>(), {d, d}, "W and D");
  // D is let go first, so that just the opposite keys W and S are held and cancel out.
  Set("<Keyboard>/d", 0.0f);
  Set("<Keyboard>/s", 1.0f);
  ExpectVec2Close(Player().Move().ReadValue<Vec2>(), {0, 0}, "W and S");
  Set("<Keyboard>/w", 0.0f);
  Set("<Keyboard>/s", 0.0f);

  // The binding's ScaleVector2 multiplies by 5: 0.2 becomes 1 and -0.1 becomes -0.5.
  Set("<Gamepad>/rightStick", Vec2(0.2f, -0.1f));
  ExpectVec2Close(Player().Look().ReadValue<Vec2>(), {1.0f, -0.5f}, "scaled stick");
  // The stick is centred first because it drives Look as well. The mouse binding has no processor,
  // so 3 stays 3.
  Set("<Gamepad>/rightStick", Vec2(0, 0));
  Set("<Mouse>/delta", Vec2(3, 0));
  ExpectVec2Close(Player().Look().ReadValue<Vec2>(), {3, 0}, "mouse delta");
}

TEST_F(QubInputTest, JumpPerformsOnPressAndAgainOnReleaseFromTheKeyboardAndTheGamepad) {
  for (const char* path : {"<Keyboard>/space", "<Gamepad>/buttonNorth"}) {
    std::vector<bool> performed;
    // The callback holds a reference to this round's local vector, so the token must be removed
    // before the round ends.
    const auto token = Player().Jump().performed.Add(
        [&](const QubInput::CallbackContext& c) { performed.push_back(c.ReadValueAsButton()); });
    Set(path, 1.0f);
    // Extra frames with the key held show that holding does not perform again: exactly one press
    // and one release are expected.
    RunFrames(3);
    Set(path, 0.0f);
    EXPECT_EQ(performed, (std::vector<bool>{true, false})) << path;
    Player().Jump().performed.Remove(token);
  }
}

TEST_F(QubInputTest, TheGamepadOpensTheBagAndPauses) {
  const struct {
    const char* path;
    InputAction& action;
  } cases[] = {{"<Gamepad>/select", Player().Bag()},
               {"<Gamepad>/start", Player().Pause()},
               {"<Keyboard>/e", Player().Bag()},
               {"<Keyboard>/escape", Player().Pause()}};
  for (const auto& c : cases) {
    // Set runs the frame in which the press lands, so WasPressedThisFrame has to be read before
    // another frame runs.
    Set(c.path, 1.0f);
    EXPECT_TRUE(c.action.WasPressedThisFrame()) << c.path;
    RunFrames(1);
    EXPECT_FALSE(c.action.WasPressedThisFrame()) << c.path << ": one frame only";
    EXPECT_TRUE(c.action.IsPressed()) << c.path;
    // Bag and Pause each appear twice, from gamepad and keyboard. Without the release, the action
    // would still be held when its second case begins.
    Set(c.path, 0.0f);
  }
}

TEST_F(QubInputTest, AReceiverIsRegisteredOnceAndRemovedExactly) {
  PlayerReceiver first;
  PlayerReceiver second;
  Player().AddCallbacks(&first);
  // If the repeat were registered, each entry in the list expected below would appear twice.
  Player().AddCallbacks(&first);
  Player().AddCallbacks(nullptr);
  Player().RemoveCallbacks(&second);  // never added: nothing happens
  Set("<Keyboard>/e", 1.0f);
  Set("<Keyboard>/e", 0.0f);
  EXPECT_EQ(first.calls,
            (std::vector<std::string>{"Bag started down", "Bag performed down", "Bag canceled up"}));

  Player().AddCallbacks(&second);
  // Removing one receiver must leave the other working: first stays silent while second hears the
  // whole jump.
  Player().RemoveCallbacks(&first);
  first.calls.clear();
  second.calls.clear();
  Set("<Keyboard>/space", 1.0f);
  Set("<Keyboard>/space", 0.0f);
  EXPECT_TRUE(first.calls.empty());
  // The release arrives as a second performed with the button up, and no canceled follows.
  EXPECT_EQ(second.calls,
            (std::vector<std::string>{"Jump started down", "Jump performed down", "Jump performed up"}));

  // Unregistering keeps the receiver listed, so adding it again does nothing; setting clears.
  Player().UnregisterCallbacks(&second);
  // Ignored because second is still listed, so the press below reaches nobody.
  Player().AddCallbacks(&second);
  second.calls.clear();
  Set("<Mouse>/leftButton", 1.0f);
  EXPECT_TRUE(second.calls.empty());
  // Swapped in while the button is held, so first hears just the release. Having missed the start,
  // it records a lone "Dig canceled up".
  Player().SetCallbacks(&first);
  Set("<Mouse>/leftButton", 0.0f);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"Dig canceled up"}));
  EXPECT_TRUE(second.calls.empty());
  // first is a local object and the map is shared, so it must not stay registered after the test.
  Player().RemoveCallbacks(&first);
}

// Records, in its Update, the notifications that arrived in the same frame.
class FrameReader : public Engine::Component {
public:
  std::vector<std::string> seen;
  // Frame counts do not go negative, so -1 matches no frame until a notification has come.
  std::int64_t noticeFrame = -1;

  void OnEnable() override {
    // The callback captures this, so OnDisable has to remove it before the component is gone.
    token = Utility::Input().Player().Dig().performed.Add(
        [this](const QubInput::CallbackContext&) { noticeFrame = Engine::Time::frameCount(); });
  }
  void OnDisable() override { Utility::Input().Player().Dig().performed.Remove(token); }
  void Update() override {
    // Holds only if the notification came earlier in this same frame. One arriving after Update
    // would carry a frame number already past by the next Update, and nothing would be recorded.
    if (noticeFrame == Engine::Time::frameCount())
      seen.push_back(Utility::Input().Player().Dig().IsPressed() ? "notified, pressed"
                                                                 : "notified, not pressed");
  }

private:
  InputAction::Notification::Token token = 0;
};

TEST_F(QubInputTest, NotificationsArriveBeforeUpdateInTheSameFrame) {
  auto* reader = Engine::GameObject::Create("reader")->AddComponent<FrameReader>();
  RunFrames(2);
  Set("<Mouse>/leftButton", 1.0f);
  Set("<Mouse>/leftButton", 0.0f);
  // A single entry: the release frame adds none, because Dig performs on the press alone.
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"notified, pressed"}));
}

}  // namespace
}  // namespace Qub

namespace Qub {
namespace {

// Looks up a binding's id, the key that bindingOverrides uses, by action and exact path. It
// returns an empty string when none matches, which callers must check before using it as a key.
std::string BindingId(const char* action, const char* path) {
  for (const Engine::InputBinding* b : Utility::Input().bindings())
    if (b->action == action && b->path == path) return b->id;
  return "";
}

// Bindings the player remapped are applied when the action map is made: the new key drives the
// action, the old one no longer does, and an override naming no control changes nothing.
TEST_F(QubInputTest, ARemappedBindingDrivesItsActionAndTheOldKeyNoLonger) {
  const std::string jump = BindingId("Jump", "<Keyboard>/space");
  const std::string bag = BindingId("Bag", "<Keyboard>/e");
  ASSERT_FALSE(jump.empty());
  ASSERT_FALSE(bag.empty());
  // One usable override, one naming a key that does not exist, and one for an id that no binding
  // has.
  QubInput::bindingOverrides = {{jump, "<Keyboard>/j"}, {bag, "<Keyboard>/noSuchKey"}, {"no-such-id", "<Keyboard>/k"}};
  QubInput remapped;
  // The overrides are static and were applied while remapped was constructed. Clearing them at
  // once keeps them out of maps made later and does not undo the remapping.
  QubInput::bindingOverrides.clear();
  // The two unusable overrides neither drop a binding nor add one.
  EXPECT_EQ(remapped.bindings().size(), Utility::Input().bindings().size());
  remapped.Enable();
  Set("<Keyboard>/j", 1.0f);
  EXPECT_TRUE(remapped.Player().Jump().IsPressed());
  Set("<Keyboard>/j", 0.0f);
  // Both maps are enabled and see the same virtual key, so one press shows the old key dead in
  // remapped and still working in the shared map.
  Set("<Keyboard>/space", 1.0f);
  EXPECT_FALSE(remapped.Player().Jump().IsPressed());
  EXPECT_TRUE(Player().Jump().IsPressed()) << "the game's own map is as it was";
  Set("<Keyboard>/space", 0.0f);
  Set("<Keyboard>/e", 1.0f);
  // The override for Bag named no real key, so E still opens it.
  EXPECT_TRUE(remapped.Player().Bag().IsPressed());
  Set("<Keyboard>/e", 0.0f);
  remapped.Disable();
}

}  // namespace
}  // namespace Qub
