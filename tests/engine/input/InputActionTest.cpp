/*
 * Builds input action documents as JSON, loads them into an InputActionAsset and checks which
 * values and notifications the actions give as controls change. The helpers at the top write the
 * document, NoticeLog records what an action sends, and the fixture's Frame runs one frame in the
 * order the actions depend on: BeginFrame, device changes, then Update. Virtual controls are set
 * before Frame and keep their value until set again, while real keys and mouse movement are set
 * inside it. One input system serves a whole test, so loops put keys back before the next case.
 * The last two tests cover the modifier list parser and the Event class by themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace {

using Engine::InputAction;
using Engine::InputActionAsset;
using Engine::InputActionPhase;
using Engine::InputSystem;
using Engine::Key;
using Engine::Vec2;
using Json = nlohmann::json;

constexpr auto kStarted = InputActionPhase::Started;
constexpr auto kPerformed = InputActionPhase::Performed;
constexpr auto kCanceled = InputActionPhase::Canceled;

// The id is made from the name, so \"Jump\" can also be looked up as \"Jump-id\". The initial
// state check is off by default, which makes a control already held at enabling wait for its
// release.
Json ActionEntry(const std::string& name, const std::string& type, const std::string& expected = "",
                 bool initialStateCheck = false) {
  return {{"name", name},
          {"type", type},
          {"id", name + "-id"},
          {"expectedControlType", expected},
          {"processors", ""},
          {"interactions", ""},
          {"initialStateCheck", initialStateCheck}};
}

// A plain binding, not part of a composite. With no interactions given, the action presses and
// releases in the default way.
Json BindingEntry(const std::string& action, const std::string& path, const std::string& processors = "",
                  const std::string& interactions = "") {
  return {{"name", ""},
          {"id", ""},
          {"path", path},
          {"interactions", interactions},
          {"processors", processors},
          {"groups", ""},
          {"action", action},
          {"isComposite", false},
          {"isPartOfComposite", false}};
}

// A 2D vector composite head and its parts (name, path).
std::vector<Json> CompositeEntries(const std::string& action, const std::string& path,
                                   const std::vector<std::pair<std::string, std::string>>& parts) {
  // The head carries the composite's type and mode in its path, where a plain binding has its
  // control.
  Json head = BindingEntry(action, path);
  head["name"] = "2D Vector";
  head["isComposite"] = true;
  // The head goes first because parts belong to the head before them in the list; a part with none
  // before it is rejected on loading.
  std::vector<Json> entries = {head};
  for (const auto& [name, partPath] : parts) {
    Json part = BindingEntry(action, partPath);
    // The part's name, such as \"up\", says which direction its control feeds.
    part["name"] = name;
    part["isPartOfComposite"] = true;
    entries.push_back(part);
  }
  return entries;
}

// The path gives no mode, so this composite is digital and normalised.
std::vector<Json> Wasd(const std::string& action) {
  return CompositeEntries(action, "2DVector",
                          {{"up", "<Keyboard>/w"},
                           {"down", "<Keyboard>/s"},
                           {"left", "<Keyboard>/a"},
                           {"right", "<Keyboard>/d"}});
}

// Puts the given actions into one map called \"Map\", so \"Map/Run\" is a valid action path. The
// extra braces around the map make \"maps\" an array holding one object.
std::string Document(const std::vector<Json>& actions, const std::vector<Json>& bindings) {
  return Json{{"name", "Test"},
              {"maps", {{{"name", "Map"}, {"id", "map-id"}, {"actions", actions}, {"bindings", bindings}}}},
              {"controlSchemes", Json::array()}}
      .dump();
}

// The generated comparison is exact, float for float. It suits values such as 0 and 1; diagonals
// go through ExpectVec2Near instead.
struct Notice {
  InputActionPhase phase;
  Vec2 value;
  bool button;
  friend bool operator==(const Notice&, const Notice&) = default;
};

// Lets a failed comparison print readable notices. The phase appears as its number in the enum.
std::ostream& operator<<(std::ostream& out, const Notice& n) {
  return out << "{phase " << int(n.phase) << " value (" << n.value.x << ", " << n.value.y << ") button "
             << n.button << "}";
}

// Records every notification of an action.
struct NoticeLog {
  // The callbacks keep a pointer to this log and are never removed, so the log must stay where it
  // is and outlive the last notification of the action.
  explicit NoticeLog(InputAction& action) {
    for (auto* notification : {&action.started, &action.performed, &action.canceled})
      notification->Add([this](const InputAction::CallbackContext& c) {
        // The value is read during the notification and stored as a copy, so later frames do not
        // change what was recorded.
        notices.push_back({c.phase, c.ReadValue<Vec2>(), c.ReadValueAsButton()});
      });
  }
  // Empties the log as it returns it, so each check sees only what was sent since the previous
  // one.
  std::vector<Notice> Take() { return std::exchange(notices, {}); }
  std::vector<Notice> notices;
};

void ExpectVec2Near(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class InputActionTest : public ::testing::Test {
protected:
  // Replaces the asset of an earlier call, and with it the actions that earlier references point
  // to. Loops therefore fetch the action again for each case. The result is the first action in
  // the document; others need FindAction.
  InputAction& Load(const std::vector<Json>& actions, const std::vector<Json>& bindings) {
    asset = InputActionAsset::FromJson(Document(actions, bindings));
    EXPECT_NE(asset, nullptr);
    asset->Enable();
    return *asset->GetActions().front();
  }
  // One frame as the game runs it: the devices start their frame, the pump sets the real
  // controls (change), then the actions are evaluated.
  void Frame(const std::function<void()>& change = {}) {
    input.BeginFrame();
    if (change) change();
    Engine::InputActionSystem::Update(input);
  }
  // Within the fixture this name hides the type, so the type is written Engine::Key. Key::W still
  // works, because lookup in front of :: ignores functions.
  void Key(Engine::Key key, bool down) { input.GetKeyboard().SetKey(key, down); }

  // Outlives the assets loaded during a test, so a key left down would carry over into the next
  // case.
  InputSystem input;
  std::unique_ptr<InputActionAsset> asset;
};

TEST_F(InputActionTest, TheKeyCompositeIsDigitalAndNormalised) {
  InputAction& move = Load({ActionEntry("Move", "Value", "Vector2", true)}, Wasd("Move"));
  // W and D give (1, 1), of length 1.414; normalised, each part is 0.7071. Opposite keys cancel
  // before that step, so W, S and D together give the full (1, 0).
  const float diagonal = std::sqrt(0.5f);
  const struct {
    std::vector<Engine::Key> keys;
    Vec2 value;
  } cases[] = {
      {{}, {0, 0}},
      {{Key::W}, {0, 1}},
      {{Key::A}, {-1, 0}},
      {{Key::W, Key::D}, {diagonal, diagonal}},
      {{Key::S, Key::A}, {-diagonal, -diagonal}},
      {{Key::W, Key::S}, {0, 0}},
      {{Key::W, Key::S, Key::D}, {1, 0}},
  };
  for (const auto& c : cases) {
    std::string what = "keys";
    for (Engine::Key k : c.keys) what += " " + std::string(Engine::GetKeyName(k));
    Frame([&] {
      for (Engine::Key k : c.keys) Key(k, true);
    });
    ExpectVec2Near(move.ReadValue<Vec2>(), c.value, what);
    // Brings the keys back up in a frame of their own, so the next case starts from rest.
    Frame([&] { input.GetKeyboard().ReleaseAll(); });
  }
}

TEST_F(InputActionTest, CompositeModesAreDigitalNormalisedDigitalOrAnalog) {
  // The digital modes count a part as fully on or off at the press point of 0.5, so 0.4 and 0.3
  // both give nothing. Mode 2 passes the values on as they are and does not normalise: with W
  // down, up is the larger of 0.4 and 1, giving (0.3, 1).
  const struct {
    const char* path;
    Vec2 triggers;  // up on the right trigger at 0.4, right on the left trigger at 0.3
    Vec2 withW;     // and W, which is up too: the stronger of the two counts
  } cases[] = {
      {"2DVector", {0, 0}, {0, 1}},  // the triggers are below the press point
      {"2DVector(mode=1)", {0, 0}, {0, 1}},
      {"2DVector(mode=2)", {0.3f, 0.4f}, {0.3f, 1}},
  };
  for (const auto& c : cases) {
    InputAction& move = Load(
        {ActionEntry("Move", "Value", "Vector2", true)},
        CompositeEntries(
            "Move", c.path,
            {{"up", "<Gamepad>/rightTrigger"}, {"right", "<Gamepad>/leftTrigger"}, {"up", "<Keyboard>/w"}}));
    // Both triggers keep these values over the following frames, so they are still applied when W
    // joins them.
    input.SetVirtualControl("<Gamepad>/rightTrigger", 0.4f);
    input.SetVirtualControl("<Gamepad>/leftTrigger", 0.3f);
    Frame();
    ExpectVec2Near(move.ReadValue<Vec2>(), c.triggers, c.path);
    Frame([&] { Key(Key::W, true); });
    ExpectVec2Near(move.ReadValue<Vec2>(), c.withW, c.path);
    Frame([&] { input.GetKeyboard().ReleaseAll(); });
  }
}

TEST_F(InputActionTest, TheStrongestBindingWinsAfterItsProcessors) {
  std::vector<Json> bindings = {BindingEntry("Look", "<Gamepad>/rightStick", "ScaleVector2(x=5,y=5)"),
                                BindingEntry("Look", "<Mouse>/delta")};
  InputAction& look = Load({ActionEntry("Look", "Value", "Vector2", true)}, bindings);
  // Strength is the length after processing. In the third case the stick gives 0.2 * 5 = 1 and
  // loses to the mouse's 2; in the fourth it gives 0.8 * 5 = 4 and wins.
  const struct {
    Vec2 stick;
    Vec2 mouse;
    Vec2 value;
  } cases[] = {
      {{0.2f, -0.1f}, {0, 0}, {1.0f, -0.5f}},  // scaled five times
      {{0, 0}, {3, 0}, {3, 0}},                // the mouse unscaled
      {{0.2f, 0}, {0, -2}, {0, -2}},           // 2 beats the stick's 1
      {{0.8f, 0}, {0, -2}, {4, 0}},
  };
  for (const auto& c : cases) {
    input.SetVirtualControl("<Gamepad>/rightStick", c.stick);
    // Mouse movement lasts for one frame and has to be added again each time, while the virtual
    // stick stays where it was put.
    Frame([&] { input.GetMouse().AddDelta(c.mouse); });
    ExpectVec2Near(look.ReadValue<Vec2>(), c.value, "stick and mouse");
  }
}

TEST_F(InputActionTest, AValueActionStartsPerformsOnChangeAndCancelsAtZero) {
  InputAction& move = Load({ActionEntry("Move", "Value", "Vector2", true)}, Wasd("Move"));
  NoticeLog log(move);
  Frame([&] { Key(Key::W, true); });
  EXPECT_EQ(log.Take(), (std::vector<Notice>{{kStarted, {0, 1}, true}, {kPerformed, {0, 1}, true}}));
  Frame();
  EXPECT_TRUE(log.Take().empty()) << "an unchanged value sends nothing";
  // The action is already under way, so going from (0, 1) to the diagonal sends performed without
  // another started.
  Frame([&] { Key(Key::D, true); });
  const float d = std::sqrt(0.5f);
  // Stops the test here if the count is wrong, since the next lines index into the list.
  ASSERT_EQ(log.notices.size(), 1u);
  EXPECT_EQ(log.notices[0].phase, kPerformed);
  ExpectVec2Near(log.Take()[0].value, {d, d}, "W and D");
  // Both keys go up in the same frame, so the value drops straight to zero. One at a time, the key
  // left over would first send a performed of its own.
  Frame([&] {
    Key(Key::W, false);
    Key(Key::D, false);
  });
  EXPECT_EQ(log.Take(), (std::vector<Notice>{{kCanceled, {0, 0}, false}}));
  EXPECT_EQ(move.phase(), InputActionPhase::Waiting);
}

TEST_F(InputActionTest, PressBehavioursSendTheirPhasesWithTheButtonState) {
  // A key is a single number, and read as a Vec2 it fills x: 1 becomes (1, 0).
  const std::vector<Notice> pressed = {{kStarted, {1, 0}, true}, {kPerformed, {1, 0}, true}};
  // Behaviour 0, also the default, performs on the press and cancels on the release. Behaviour 1
  // merely starts on the press and performs on the release, and 2 performs on both. With 1 and 2
  // the release sends performed in place of canceled.
  const struct {
    const char* interactions;
    std::vector<Notice> onPress;
    std::vector<Notice> onRelease;
  } cases[] = {
      {"", pressed, {{kCanceled, {0, 0}, false}}},
      {"Press(behavior=0)", pressed, {{kCanceled, {0, 0}, false}}},
      {"Press(pressPoint=0.5,behavior=1)", {{kStarted, {1, 0}, true}}, {{kPerformed, {0, 0}, false}}},
      {"Press(pressPoint=1.401298E-45,behavior=2)", pressed, {{kPerformed, {0, 0}, false}}},
  };
  for (const auto& c : cases) {
    InputAction& jump =
        Load({ActionEntry("Jump", "Button")}, {BindingEntry("Jump", "<Keyboard>/space", "", c.interactions)});
    NoticeLog log(jump);
    Frame([&] { Key(Key::Space, true); });
    EXPECT_EQ(log.Take(), c.onPress) << c.interactions;
    // The button state follows the control and not the performed phase, so this holds for
    // behaviour 1 too, which has not performed yet.
    EXPECT_TRUE(jump.IsPressed() && jump.WasPressedThisFrame()) << c.interactions;
    Frame();
    EXPECT_TRUE(log.Take().empty()) << c.interactions;
    EXPECT_TRUE(jump.IsPressed() && !jump.WasPressedThisFrame()) << c.interactions;
    Frame([&] { Key(Key::Space, false); });
    EXPECT_EQ(log.Take(), c.onRelease) << c.interactions;
    EXPECT_TRUE(!jump.IsPressed() && jump.WasReleasedThisFrame()) << c.interactions;

    // A tap within one frame is a press and a release, in that order.
    Frame([&] {
      Key(Key::Space, true);
      Key(Key::Space, false);
    });
    // By the time Update runs the key is up again, so its state alone would hide the tap. The
    // expected list is the press notices followed by the release notices.
    std::vector<Notice> tap = c.onPress;
    tap.insert(tap.end(), c.onRelease.begin(), c.onRelease.end());
    EXPECT_EQ(log.Take(), tap) << c.interactions;
    EXPECT_TRUE(jump.WasPressedThisFrame() && jump.WasReleasedThisFrame() && !jump.IsPressed());
  }
}

TEST_F(InputActionTest, ThePressPointDecidesWhenAnAnalogControlPresses) {
  InputAction& dig =
      Load({ActionEntry("Dig", "Button")},
           {BindingEntry("Dig", "<Gamepad>/rightTrigger"),
            BindingEntry("Dig", "<Gamepad>/leftTrigger", "", "Press(pressPoint=1.401298E-45)")});
  NoticeLog log(dig);
  // 0.3 stays below the right trigger's default press point of 0.5; the 0.6 further down passes
  // it.
  input.SetVirtualControl("<Gamepad>/rightTrigger", 0.3f);
  Frame();
  EXPECT_FALSE(dig.IsPressed()) << "below the default 0.5";
  EXPECT_TRUE(log.Take().empty());
  input.SetVirtualControl("<Gamepad>/rightTrigger", 0.6f);
  Frame();
  EXPECT_TRUE(dig.WasPressedThisFrame());
  EXPECT_EQ(log.Take().size(), 2u);
  // Both triggers change before the same frame, so the action goes from one binding to the other
  // without a gap. A frame in between would have cancelled it and started it again.
  input.SetVirtualControl("<Gamepad>/rightTrigger", 0.0f);
  input.SetVirtualControl("<Gamepad>/leftTrigger", 0.01f);
  Frame();
  EXPECT_TRUE(dig.IsPressed()) << "the other binding's tiny press point";
  EXPECT_TRUE(log.Take().empty()) << "still held through the other binding";
}

TEST_F(InputActionTest, RealAndVirtualControlsDriveAnActionAlike) {
  const std::vector<Json> actions = {ActionEntry("Move", "Value", "Vector2", true),
                                     ActionEntry("Jump", "Button")};
  std::vector<Json> bindings = Wasd("Move");
  bindings.push_back(BindingEntry("Move", "<Gamepad>/leftStick"));
  bindings.push_back(BindingEntry("Jump", "<Keyboard>/space"));
  bindings.push_back(BindingEntry("Jump", "<Gamepad>/buttonNorth"));
  Load(actions, bindings);
  InputAction& move = *asset->FindAction("Move");
  InputAction& jump = *asset->FindAction("Jump");
  NoticeLog moves(move);
  NoticeLog jumps(jump);

  // Plays one script of control changes, either through a real keyboard and pad or through virtual
  // controls, and returns the notices of both actions.
  auto run = [&](bool real) {
    Engine::Gamepad* pad = real ? &input.AddGamepad(1, "pad") : nullptr;
    // A zone from 0 to 1 leaves values unchanged. The default from 0.125 to 0.925 would turn the
    // 0.6 used below into about 0.594, and the two runs would differ.
    if (pad) pad->SetStickDeadZone(Engine::DeadZone{0, 1});  // as the virtual pad
    auto set = [&](const char* path, float value, Engine::Key key, Engine::GamepadButton button) {
      if (!real) return (void)input.SetVirtualControl(path, value);
      // The path decides which device is meant, so callers pass {} for the key or button that does
      // not apply.
      if (std::string(path).find("Keyboard") != std::string::npos)
        Key(key, value > 0);
      else
        pad->SetButton(button, value > 0);
    };
    auto stick = [&](Vec2 v) {
      real ? pad->SetStick(Engine::GamepadStick::Left, v)
           : (void)input.SetVirtualControl("<Gamepad>/leftStick", v);
    };
    // Virtual values are set before the frame begins, which is when they are taken up. Real
    // devices change after BeginFrame, so that their edges belong to this frame.
    auto step = [&](const std::function<void()>& change) {
      if (!real) change();
      Frame(real ? change : std::function<void()>{});
    };
    step([&] { set("<Keyboard>/w", 1, Key::W, {}); });
    // W goes up in the same step as the stick moves, so Move never returns to zero and sends a
    // single performed.
    step([&] {
      set("<Keyboard>/w", 0, Key::W, {});
      stick({0.6f, 0.0f});
    });
    step([&] { stick({0, 0}); });
    step([&] { set("<Keyboard>/space", 1, Key::Space, {}); });
    // Space is let go as the north button goes down, so Jump stays pressed and sends nothing.
    step([&] {
      set("<Keyboard>/space", 0, Key::Space, {});
      set("<Gamepad>/buttonNorth", 1, {}, Engine::GamepadButton::North);
    });
    step([&] { set("<Gamepad>/buttonNorth", 0, {}, Engine::GamepadButton::North); });
    if (real) input.RemoveGamepad(1);
    // Taking the notices also clears both logs for the second run.
    return std::pair(moves.Take(), jumps.Take());
  };
  // The virtual run can go first because its script ends with its controls back at zero, where
  // they add nothing to the real run.
  const auto virtualRun = run(false);
  const auto realRun = run(true);
  EXPECT_EQ(realRun.first, virtualRun.first);
  EXPECT_EQ(realRun.second, virtualRun.second);
  EXPECT_EQ(virtualRun.first.size(), 4u);   // started, performed; performed (stick); canceled
  EXPECT_EQ(virtualRun.second.size(), 3u);  // space, then the pad with no gap: one press
}

TEST_F(InputActionTest, BadBindingsAreLoggedWithTheActionAndSkipped) {
  // Each case pairs a faulty binding with the piece of text that its log message must contain.
  const struct {
    Json binding;
    const char* logged;
  } cases[] = {
      {BindingEntry("Jump", "<Keyboard>/spaec"), "<Keyboard>/spaec"},
      {BindingEntry("Jump", "Keyboard/space"), "Keyboard/space"},
      {BindingEntry("Jump", "<Keyboard>/space", "ScaleVector2(x=5"), "ScaleVector2(x=5"},
      {BindingEntry("Jump", "<Keyboard>/space", "Stretch(x=5)"), "Stretch"},
      {BindingEntry("Jump", "<Keyboard>/space", "ScaleVector2(z=5)"), "\"z\""},
      {BindingEntry("Jump", "<Keyboard>/space", "ScaleVector2(x=five)"), "x=five"},
      {BindingEntry("Jump", "<Keyboard>/space", "", "Press(behavior=3)"), "behavior 3"},
      {BindingEntry("Jump", "<Keyboard>/space", "", "Hold(duration=1)"), "Hold"},
      {BindingEntry("Jump", "<Keyboard>/space", "", "Press(pressPoint=0)"), "press point"},
  };
  for (const auto& c : cases) {
    // Created before loading, since the messages are written then, and anew for each case so the
    // counts start at zero.
    Engine::LogCapture log;
    InputAction& jump =
        Load({ActionEntry("Jump", "Button")}, {c.binding, BindingEntry("Jump", "<Keyboard>/j")});
    // One message per faulty binding, and it names the action.
    EXPECT_EQ(log.Count("\"Jump\""), 1) << c.logged;
    EXPECT_EQ(log.Count(c.logged), 1) << c.logged;
    // The faulty binding is dropped as a whole. Even where its path is right and only a processor
    // or interaction is wrong, Space does nothing afterwards.
    ASSERT_EQ(jump.bindings().size(), 1u) << c.logged;
    EXPECT_EQ(jump.bindings()[0]->path, "<Keyboard>/j");
    Frame([&] { Key(Key::Space, true); });
    EXPECT_FALSE(jump.IsPressed()) << c.logged;
    Frame([&] { Key(Key::J, true); });
    EXPECT_TRUE(jump.IsPressed()) << "the rest works: " << c.logged;
    Frame([&] { input.GetKeyboard().ReleaseAll(); });
  }
}

TEST_F(InputActionTest, BadCompositesAreSkippedPartByPart) {
  Engine::LogCapture log;
  // Marked as a part but placed at the very start of the list, so no composite head comes before
  // it.
  Json stray = BindingEntry("Move", "<Keyboard>/k");
  stray["isPartOfComposite"] = true;
  std::vector<Json> bindings = {stray};
  for (const Json& b : CompositeEntries("Move", "2DVector",
                                        {{"up", "<Keyboard>/w"},
                                         {"forward", "<Keyboard>/i"},
                                         {"left", "<Keyboard>/nothing"},
                                         {"right", "<Keyboard>/d"}}))
    bindings.push_back(b);
  // This composite type is not supported: its head and its part are both dropped, with one message
  // naming the type.
  for (const Json& b : CompositeEntries("Move", "3DVector", {{"up", "<Keyboard>/u"}})) bindings.push_back(b);
  // The document has no action called \"Fly\", so this binding has nothing to belong to.
  bindings.push_back(BindingEntry("Fly", "<Keyboard>/f"));
  InputAction& move = Load({ActionEntry("Move", "Value", "Vector2", true)}, bindings);
  EXPECT_EQ(log.Count("\"forward\""), 1);
  EXPECT_EQ(log.Count("<Keyboard>/nothing"), 1);
  EXPECT_EQ(log.Count("3DVector"), 1);
  EXPECT_EQ(log.Count("<Keyboard>/k"), 1);
  EXPECT_EQ(log.Count("\"Fly\""), 1);
  ASSERT_EQ(move.bindings().size(), 3u);  // the head, up and right
  Frame([&] {
    Key(Key::W, true);
    Key(Key::D, true);
    Key(Key::I, true);
    Key(Key::U, true);
  });
  const float d = std::sqrt(0.5f);
  ExpectVec2Near(move.ReadValue<Vec2>(), {d, d}, "the kept parts");
}

TEST_F(InputActionTest, DisabledActionsSendAndReadNothingAndDisablingCancels) {
  InputAction& jump =
      Load({ActionEntry("Jump", "Button"), ActionEntry("Run", "Button")},
           {BindingEntry("Jump", "<Keyboard>/space"), BindingEntry("Run", "<Keyboard>/leftCtrl")});
  NoticeLog log(jump);
  // An action can be found by its name, by map and name joined with a slash, or by its id.
  InputAction& run = *asset->FindAction("Map/Run", true);
  // A missing action throws when it is required; otherwise the result is null.
  EXPECT_THROW(asset->FindAction("Walk", true), std::out_of_range);
  EXPECT_EQ(asset->FindAction("walk"), nullptr);
  EXPECT_EQ(asset->FindAction("jump-id"), &jump);

  Frame([&] { Key(Key::Space, true); });
  EXPECT_EQ(log.Take().size(), 2u);
  // The cancel is sent by Disable itself, before any further frame is run.
  jump.Disable();
  EXPECT_EQ(log.Take(), (std::vector<Notice>{{kCanceled, {0, 0}, false}}));
  EXPECT_FALSE(jump.enabled());
  EXPECT_TRUE(asset->enabled()) << "Run is still enabled";
  EXPECT_FALSE(jump.IsPressed());
  // Space goes up and down again while Jump is disabled, which gives it a fresh press to ignore.
  Frame([&] { Key(Key::Space, false); });
  Frame([&] { Key(Key::Space, true); });
  EXPECT_TRUE(log.Take().empty());
  EXPECT_FALSE(jump.IsPressed());

  asset->Disable();
  EXPECT_FALSE(asset->enabled());
  EXPECT_FALSE(asset->actionMaps()[0]->enabled());
  Frame([&] { Key(Key::LeftCtrl, true); });
  EXPECT_FALSE(run.IsPressed());
  // Enabling the map enables the actions in it, including Jump, which had been disabled on its
  // own.
  asset->actionMaps()[0]->Enable();
  EXPECT_TRUE(jump.enabled() && run.enabled());
}

TEST_F(InputActionTest, AButtonHeldWhenEnabledWaitsForItsReleaseWithoutAnInitialStateCheck) {
  const std::vector<Json> actions = {ActionEntry("Jump", "Button"),
                                     ActionEntry("Move", "Value", "Vector2", true)};
  std::vector<Json> bindings = Wasd("Move");
  bindings.push_back(BindingEntry("Jump", "<Keyboard>/space"));
  // Load is not used here because it enables the asset at once, while the keys must already be
  // down before that.
  asset = InputActionAsset::FromJson(Document(actions, bindings));
  NoticeLog jumps(*asset->FindAction("Jump"));
  NoticeLog moves(*asset->FindAction("Move"));
  Frame([&] {
    Key(Key::Space, true);
    Key(Key::W, true);
  });
  asset->Enable();
  Frame();
  EXPECT_TRUE(jumps.Take().empty());
  EXPECT_EQ(moves.Take().size(), 2u) << "the value action checks its initial state";
  // Jump was never started, so this release sends nothing; it just lets the next press count.
  Frame([&] { Key(Key::Space, false); });
  EXPECT_TRUE(jumps.Take().empty());
  Frame([&] { Key(Key::Space, true); });
  EXPECT_EQ(jumps.Take().size(), 2u);
}

TEST_F(InputActionTest, LosingFocusCancelsWhatTheRealDevicesHeld) {
  // The lambda is called on the spot to extend the WASD bindings within the argument list.
  InputAction& move = Load({ActionEntry("Move", "Value", "Vector2", true), ActionEntry("Dig", "Button")}, [] {
    auto b = Wasd("Move");
    b.push_back(BindingEntry("Dig", "<Mouse>/leftButton"));
    return b;
  }());
  NoticeLog moves(move);
  NoticeLog digs(*asset->FindAction("Dig"));
  Frame([&] {
    Key(Key::W, true);
    input.GetMouse().SetButton(Engine::MouseButton::Left, true);
  });
  // Throws away the notices of the press, so that just the cancels remain to be compared.
  moves.Take();
  digs.Take();
  // A single call releases the keyboard and the mouse together, and both actions cancel in that
  // frame.
  Frame([&] { input.ReleaseAll(); });
  EXPECT_EQ(moves.Take(), (std::vector<Notice>{{kCanceled, {0, 0}, false}}));
  EXPECT_EQ(digs.Take(), (std::vector<Notice>{{kCanceled, {0, 0}, false}}));
}

TEST_F(InputActionTest, ListenersMayDisableActionsWhileTheyAreNotified) {
  // Both actions share a key, so they would be notified in the same Update, with Jump first.
  InputAction& jump =
      Load({ActionEntry("Jump", "Button"), ActionEntry("Dig", "Button")},
           {BindingEntry("Jump", "<Keyboard>/space"), BindingEntry("Dig", "<Keyboard>/space")});
  InputAction& dig = *asset->FindAction("Dig");
  NoticeLog digs(dig);
  int jumpsSeen = 0;
  jump.started.Add([&](const InputAction::CallbackContext&) {
    ++jumpsSeen;
    // Disables the whole asset, the notified action included, while Update is still going through
    // the actions.
    asset->Disable();
  });
  Frame([&] { Key(Key::Space, true); });
  EXPECT_EQ(jumpsSeen, 1);
  EXPECT_TRUE(digs.Take().empty()) << "Dig was disabled before its turn";
  EXPECT_FALSE(jump.enabled() || dig.enabled());
}

TEST_F(InputActionTest, AFailingListenerIsLoggedAndTheOthersStillHear) {
  InputAction& jump =
      Load({ActionEntry("Jump", "Button"), ActionEntry("Dig", "Button")},
           {BindingEntry("Jump", "<Keyboard>/space"), BindingEntry("Dig", "<Keyboard>/space")});
  // Added before the logs, so this listener fails while others are still waiting for the same
  // notification.
  jump.performed.Add([](const InputAction::CallbackContext&) { throw std::runtime_error("no ground"); });
  NoticeLog jumps(jump);
  NoticeLog digs(*asset->FindAction("Dig"));
  Engine::LogCapture log;
  Frame([&] { Key(Key::Space, true); });
  // Logged once, because the listener hears only the performed phase of the press.
  EXPECT_EQ(log.Count("listener of action \"Jump\" failed: no ground"), 1);
  EXPECT_EQ(jumps.Take().size(), 2u);
  EXPECT_EQ(digs.Take().size(), 2u);
}

TEST(InputModifierTest, ListsParseIntoNamesAndParameters) {
  using Engine::InputModifier;
  // Holds spaces around names and values, several parameters, and an entry without brackets.
  const auto list = InputModifier::ParseList(
      " ScaleVector2(x=5, y=-0.5), Press(pressPoint=1.401298E-45,behavior=2),2DVector");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  // Names of modifiers and of their parameters match without regard to case.
  EXPECT_TRUE((*list)[0].Is("scalevector2"));
  EXPECT_EQ((*list)[0].Get("x", 0), 5);
  EXPECT_EQ((*list)[0].Get("Y", 0), -0.5f);
  // An absent parameter gives the fallback passed by the caller.
  EXPECT_EQ((*list)[0].Get("z", 7), 7);
  EXPECT_GT((*list)[1].Get("pressPoint", 0), 0.0f) << "the smallest float is not zero";
  // The value is the smallest float above zero. The parser must keep it and neither round it to
  // zero nor reject it, because press points use it to mean any pressure at all.
  EXPECT_EQ((*list)[1].Get("pressPoint", 0), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ((*list)[2].name, "2DVector");
  EXPECT_TRUE((*list)[2].parameters.empty());
  // Empty text is a valid list without entries, unlike the failures below, which give no list.
  EXPECT_TRUE(InputModifier::ParseList("")->empty());
  EXPECT_TRUE(InputModifier::ParseList("Scale()"));

  // One bad entry rejects the whole text. Among the cases are unbalanced brackets, a missing name
  // or value, a number too large for a float, an empty entry between commas and text after a
  // closing bracket.
  for (const char* bad : {"Scale(", "Scale)", "Scale(x)", "Scale(x=)", "Scale(x=1e999)", "(x=1)",
                          "Scale(x=1),,Press", "Scale(x=1)y", "Scale((x=1))", "Sc ale", "Scale(=1)"})
    EXPECT_FALSE(InputModifier::ParseList(bad)) << bad;
}

TEST(EventTest, TokensRemoveExactlyTheirOwnSubscription) {
  Engine::Event<int> event;
  std::vector<std::string> calls;
  const auto a = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  // Declared before the Add call so that the callback can capture it by reference and find its own
  // token there once it runs.
  Engine::Event<int>::Token b = 0;
  b = event.Add([&](int v) {
    calls.push_back("b" + std::to_string(v));
    // The callback keeps using its captures after this line, so Invoke has to keep a running
    // listener alive even once it is removed.
    event.Remove(b);  // itself, while running
    // A listener added during Invoke is first called by the next one: c misses 1 and hears 2.
    event.Add([&](int w) { calls.push_back("c" + std::to_string(w)); });
  });
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "c2"}));
  EXPECT_TRUE(event.Remove(a));
  // A token works once; used again, or never issued, it reports false and leaves the other
  // listeners in place.
  EXPECT_FALSE(event.Remove(a));
  EXPECT_FALSE(event.Remove(12345));
  // Both a and b are gone, and the listener that b added remains.
  EXPECT_EQ(event.size(), 1u);
}

}  // namespace
