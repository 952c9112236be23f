/*
 * Feeds SDL events to an EventPump and checks what the InputSystem behind it then reports. Many
 * tests pass hand-made events straight to HandleEvent and call BeginFrame themselves, because
 * press, release and delta results belong to one frame. Others go through PumpEvents, which begins
 * the frame, drains SDL's queue and carries out requests made on the devices; those that push SDL
 * events or attach a joystick must call Start first. The joystick fixture plugs in a virtual pad,
 * so that opening, reading and unplugging run through SDL itself.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/render/OffscreenContext.h"

namespace {

using Engine::EventPump;
using Engine::GamepadButton;
using Engine::InputSystem;
using Engine::Key;
using Engine::Vec2;

// Sets the scancode but not the key symbol, which ties these tests to physical key positions and
// not to a keyboard layout.
SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = code;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// Positions and deltas are in SDL's window pixels, with y growing downwards. The default mouse id
// 0 stands for an ordinary mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event MotionEvent(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so the pixel position that
// results depends on the window set on the pump.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

TEST(EventPumpTest, KeysArriveByTheirNames) {
  const std::vector<std::pair<SDL_Scancode, std::string>> cases = {
      {SDL_SCANCODE_R, "r"},          {SDL_SCANCODE_A, "a"},        {SDL_SCANCODE_Z, "z"},
      {SDL_SCANCODE_SPACE, "space"},  {SDL_SCANCODE_ESCAPE, "escape"},
      {SDL_SCANCODE_F11, "f11"},      {SDL_SCANCODE_F1, "f1"},      {SDL_SCANCODE_SLASH, "slash"},
      {SDL_SCANCODE_GRAVE, "backquote"}, {SDL_SCANCODE_LCTRL, "leftCtrl"},
      {SDL_SCANCODE_RALT, "rightAlt"}, {SDL_SCANCODE_0, "0"},      {SDL_SCANCODE_9, "9"},
      {SDL_SCANCODE_RETURN, "enter"}, {SDL_SCANCODE_UP, "upArrow"},
  };
  for (const auto& [code, name] : cases) {
    // A fresh input system and pump for each key keep a key left down by one case out of the next.
    InputSystem input;
    EventPump pump(input);
    input.BeginFrame();
    pump.HandleEvent(KeyEvent(code, true));
    EXPECT_TRUE(input.GetKeyboard().WasPressedThisFrame(name)) << name;
    // The release gets a frame of its own, so the press and release edges are checked apart.
    input.BeginFrame();
    pump.HandleEvent(KeyEvent(code, false));
    EXPECT_TRUE(input.GetKeyboard().WasReleasedThisFrame(name)) << name;
  }
}

TEST(EventPumpTest, KeyRepeatsAreRepeatsNotPresses) {
  InputSystem input;
  EventPump pump(input);
  // The first press lands before BeginFrame, so its edge has passed by the time the repeat
  // arrives; otherwise the EXPECT_FALSE below would see the original press.
  pump.HandleEvent(KeyEvent(SDL_SCANCODE_BACKSPACE, true));
  input.BeginFrame();
  pump.HandleEvent(KeyEvent(SDL_SCANCODE_BACKSPACE, true, true));
  EXPECT_FALSE(input.GetKeyboard().WasPressedThisFrame(Key::Backspace));
  EXPECT_TRUE(input.GetKeyboard().WasPressedOrRepeatedThisFrame(Key::Backspace));
}

TEST(EventPumpTest, QueuedEventsArriveThroughPumpEventsAndFocusLossReleasesKeys) {
  InputSystem input;
  EventPump pump(input);
  // SDL's event queue has to be running before SDL_PushEvent can add to it.
  ASSERT_TRUE(pump.Start());
  SDL_Event down = KeyEvent(SDL_SCANCODE_W, true);
  SDL_PushEvent(&down);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "w", sizeof(text.text.text));
  SDL_PushEvent(&text);
  pump.PumpEvents();
  EXPECT_TRUE(input.GetKeyboard().WasPressedThisFrame(Key::W));
  EXPECT_EQ(input.GetKeyboard().GetText(), "w");

  // No key-up for W is ever pushed: the release must come from the focus loss alone. The text is
  // empty again because PumpEvents began a new frame.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  pump.PumpEvents();
  EXPECT_TRUE(input.GetKeyboard().WasReleasedThisFrame(Key::W));
  EXPECT_EQ(input.GetKeyboard().GetText(), "");
  EXPECT_FALSE(input.IsFocused());
  // SDL_PushEvent copies the event into the queue, so the same struct can be changed and pushed
  // again.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  pump.PumpEvents();
  EXPECT_TRUE(input.IsFocused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  pump.PumpEvents();
  EXPECT_TRUE(pump.IsQuitRequested());
}

TEST(EventPumpTest, KeyEventsDriveActionsAndAFocusLossCancelsThem) {
  InputSystem input;
  EventPump pump(input);
  auto asset = Engine::InputActionAsset::FromJson(R"({"maps": [{"name": "Player",
      "actions": [{"name": "Run", "type": "Button"}],
      "bindings": [{"path": "<Keyboard>/leftCtrl", "action": "Run"}]}]})");
  ASSERT_NE(asset, nullptr);
  // The second argument makes a missing name throw instead of giving null, so the dereference is
  // sound.
  Engine::InputAction& run = *asset->FindAction("Run", true);
  std::vector<std::string> phases;
  // The started phase is not recorded, which is why a press adds a single entry to the list.
  run.performed.Add([&](const auto&) { phases.push_back("performed"); });
  run.canceled.Add([&](const auto&) { phases.push_back("canceled"); });
  asset->Enable();
  // Update comes last, since it evaluates the bindings against the device state that the event has
  // just changed.
  auto frame = [&](const SDL_Event& event) {
    input.BeginFrame();
    pump.HandleEvent(event);
    Engine::InputActionSystem::Update(input);
  };
  frame(KeyEvent(SDL_SCANCODE_LCTRL, true));
  EXPECT_TRUE(run.IsPressed());
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The focus loss releases Ctrl on the keyboard, and the Update in the same frame then sees the
  // binding at rest and cancels the action.
  frame(focus);
  EXPECT_FALSE(run.IsPressed());
  EXPECT_EQ(phases, (std::vector<std::string>{"performed", "canceled"}));
}

TEST(EventPumpTest, AHeadlessFrameWithoutSdlStillAppliesVirtualControls) {
  InputSystem input;
  EventPump pump(input);  // never started: no SDL at all
  // The value waits until PumpEvents begins a frame and then stays set. The first frame therefore
  // reports a press, and the second reports the button as held but no longer pressed.
  input.SetVirtualControl("<Gamepad>/buttonSouth", 1.0f);
  pump.PumpEvents();
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::South).pressed);
  pump.PumpEvents();
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::South).held);
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::South).pressed);
}

TEST(EventPumpTest, MouseAndFingersBecomePicturePixelsFromTheLowerLeft) {
  EngineTest::OffscreenContext context(96, 48);
  ASSERT_TRUE(context.Ready());
  InputSystem input;
  EventPump pump(input);
  pump.SetWindow(&context.GetWindow());
  input.BeginFrame();

  // SDL's pixel (0, 0) is the upper left one. Its centre lies at x = 0 + 0.5 and, counted from the
  // bottom of the 48 pixel high window, at y = 48 - 0 - 0.5 = 47.5.
  pump.HandleEvent(MotionEvent(0, 0, 2, 3));
  EXPECT_EQ(input.GetMouse().GetPosition(), Vec2(0.5f, 47.5f));
  EXPECT_EQ(input.GetMouse().GetDelta(), Vec2(2, -3));  // moving down the screen is y < 0

  // Fractions need no half pixel shift: x = 0.25 * 96 = 24 and y = (1 - 0.25) * 48 = 36.
  pump.HandleEvent(FingerEvent(SDL_FINGERDOWN, 4, 0.25f, 0.25f));
  const auto touch = input.GetTouchscreen().FindTouch(4);
  ASSERT_TRUE(touch);
  EXPECT_EQ(touch->position, Vec2(24, 36));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1;
  // A flipped wheel reports its steps with the opposite sign, so the pump turns the 1 into -1.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  pump.HandleEvent(wheel);
  EXPECT_EQ(input.GetMouse().GetScroll(), Vec2(0, -1));
}

TEST(EventPumpTest, MouseEventsMadeUpFromTouchesAreDropped) {
  InputSystem input;
  EventPump pump(input);
  input.BeginFrame();
  // SDL can add mouse events to a touch, marked with this id. The touch already arrives as finger
  // events, so taking both would count one tap twice.
  pump.HandleEvent(MotionEvent(10, 10, 5, 5, SDL_TOUCH_MOUSEID));
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.which = SDL_TOUCH_MOUSEID;
  button.button.button = SDL_BUTTON_LEFT;
  pump.HandleEvent(button);
  EXPECT_EQ(input.GetMouse().GetDelta(), Vec2(0, 0));
  EXPECT_FALSE(input.GetMouse().IsHeld(Engine::MouseButton::Left));

  // The same press with an ordinary mouse id gets through, which shows that the id alone caused
  // the drop.
  button.button.which = 0;
  pump.HandleEvent(button);
  EXPECT_TRUE(input.GetMouse().WasPressedThisFrame(Engine::MouseButton::Left));
}

// x and y are window pixels counted from the upper left, as in MotionEvent.
SDL_Event ButtonEvent(bool down, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

TEST(EventPumpTest, InTouchModeTheLeftButtonIsAFinger) {
  EngineTest::OffscreenContext context(100, 50);
  ASSERT_TRUE(context.Ready());
  InputSystem input;
  EventPump pump(input);
  pump.SetWindow(&context.GetWindow());
  pump.SetMouseAsTouch(true);
  // The finger played by the mouse has a fixed id of its own, by which the test finds it among the
  // touches.
  const auto finger = Engine::Touchscreen::kMouseFingerId;
  auto& screen = input.GetTouchscreen();

  input.BeginFrame();
  pump.HandleEvent(ButtonEvent(true, SDL_BUTTON_LEFT, 9, 9));
  ASSERT_TRUE(screen.FindTouch(finger));
  EXPECT_EQ(screen.FindTouch(finger)->phase, Engine::TouchPhase::Began);
  // Pixel centre from the lower left in a window 50 high: 9 + 0.5 = 9.5 and 50 - 9 - 0.5 = 40.5.
  EXPECT_EQ(screen.FindTouch(finger)->position, Vec2(9.5f, 40.5f));
  // The click must not reach the mouse as well, or it would act once as a finger and once as a
  // button.
  EXPECT_FALSE(input.GetMouse().IsHeld(Engine::MouseButton::Left));

  input.BeginFrame();
  pump.HandleEvent(MotionEvent(19, 9, 10, 0));
  EXPECT_EQ(screen.FindTouch(finger)->phase, Engine::TouchPhase::Moved);
  EXPECT_EQ(screen.FindTouch(finger)->delta, Vec2(10, 0));
  pump.HandleEvent(ButtonEvent(true, SDL_BUTTON_RIGHT, 19, 9));  // other buttons stay buttons
  EXPECT_TRUE(input.GetMouse().IsHeld(Engine::MouseButton::Right));

  input.BeginFrame();
  pump.HandleEvent(ButtonEvent(false, SDL_BUTTON_LEFT, 19, 9));
  // A lifted finger can still be found during the frame in which it ended; the next BeginFrame
  // drops it.
  EXPECT_EQ(screen.FindTouch(finger)->phase, Engine::TouchPhase::Ended);
  input.BeginFrame();
  pump.HandleEvent(MotionEvent(30, 9, 11, 0));  // moving without the button touches nothing
  EXPECT_FALSE(screen.FindTouch(finger));

  // Leaving touch mode with the finger down lifts it.
  pump.HandleEvent(ButtonEvent(true, SDL_BUTTON_LEFT, 30, 9));
  // Puts the finger's start into an earlier frame, so that the phase read below comes from the
  // mode change and not from the press.
  input.BeginFrame();
  pump.SetMouseAsTouch(false);
  EXPECT_EQ(screen.FindTouch(finger)->phase, Engine::TouchPhase::Ended);
  // No button-up came in between, yet this counts as a new press, because the mouse never saw the
  // one that went to the touchscreen.
  pump.HandleEvent(ButtonEvent(true, SDL_BUTTON_LEFT, 30, 9));
  EXPECT_TRUE(input.GetMouse().WasPressedThisFrame(Engine::MouseButton::Left));
}

TEST(EventPumpTest, TheWindowAndTheListenerSeeEveryEvent) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  InputSystem input;
  EventPump pump(input);
  pump.SetWindow(&context.GetWindow());
  std::vector<Uint32> seen;
  pump.SetListener([&](const SDL_Event& event) { seen.push_back(event.type); });

  pump.HandleEvent(KeyEvent(SDL_SCANCODE_E, true));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  pump.HandleEvent(quit);
  // The quit event went on to the window, which now asks to be closed; the listener got the same
  // event.
  EXPECT_TRUE(context.GetWindow().IsCloseRequested());
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_QUIT}));
}

// A real SDL joystick, made by SDL itself, announced and read as a game controller.
class VirtualJoystickTest : public ::testing::Test {
protected:
  // The order matters: the pump starts SDL, the pad is attached, and PumpEvents then handles its
  // arrival and opens it. SDL_JoystickFromInstanceID finds opened joysticks only, so it has to
  // come last.
  void SetUp() override {
    // Tests run without a focused window; pads must still report.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(pump.Start());
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The pad has as many axes and buttons as SDL's controller enums list, so the tests can use
    // those enum values as indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    pump.PumpEvents();
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
    ASSERT_NE(joystick, nullptr) << "the pump should have opened the pad";
  }
  // Skips the detach when attaching failed, which leaves a negative index, or when the test has
  // already unplugged the pad itself.
  void TearDown() override {
    if (deviceIndex >= 0 && !detached) SDL_JoystickDetachVirtual(deviceIndex);
  }

  InputSystem input;
  // Declared after input because it is constructed from it, and so it is also destroyed first.
  EventPump pump{input};
  int deviceIndex = -1;
  bool detached = false;
  // Borrowed: the pump opened the joystick, and the fixture does not close it.
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualJoystickTest, SticksButtonsAndTriggersArriveThroughThePump) {
  ASSERT_EQ(input.GetGamepads().size(), 1u);
  EXPECT_EQ(input.GetGamepads()[0]->GetName(), "Test Pad");

  // These calls set the pad's next state, which SDL applies when it updates its joysticks inside
  // PumpEvents.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -16384);  // half up
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
  pump.PumpEvents();

  const Vec2 left = input.ReadVec2("<Gamepad>/leftStick");
  EXPECT_NEAR(left.x, 1.0f, 1e-4f);
  EXPECT_NEAR(left.y, 0.0f, 1e-4f);
  const Vec2 right = input.ReadVec2("<Gamepad>/rightStick");
  EXPECT_NEAR(right.x, 0.0f, 1e-4f);
  // The raw -16384 is half way up, 0.5 after the sign change. With a dead zone from 0.125 to 0.925
  // that gives 0.375 / 0.8 = 0.469.
  EXPECT_NEAR(right.y, (0.5f - 0.125f) / 0.8f, 1e-3f);  // up is positive, dead zone applied
  EXPECT_NEAR(input.ReadFloat("<Gamepad>/rightTrigger"), 1.0f, 1e-4f);
  // Buttons are named by their place on the pad: B is the east one and X the west one.
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::East).pressed);
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::West).pressed);
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::South).held);

  // X is left alone, so in the next frame West is merely held while East is released.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 0);
  pump.PumpEvents();
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::East).released);
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::West).held);
}

TEST_F(VirtualJoystickTest, UnpluggingThePadReleasesItsControls) {
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pump.PumpEvents();
  ASSERT_TRUE(input.GetGamepadButton(GamepadButton::South).held);

  ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0);
  // Keeps TearDown from detaching the same index a second time.
  detached = true;
  pump.PumpEvents();
  EXPECT_TRUE(input.GetGamepads().empty());
  // The button and stick were never let go; they read as at rest because the pad that held them is
  // gone.
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::South).held);
  EXPECT_EQ(input.ReadVec2("<Gamepad>/leftStick"), Vec2(0, 0));
}

TEST(EventPumpRequestsTest, CursorAndTextInputRequestsReachSdl) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  InputSystem input;
  EventPump pump(input);
  ASSERT_TRUE(pump.Start());
  pump.SetWindow(&context.GetWindow());

  // Requests are kept on the keyboard and mouse objects until PumpEvents passes them to SDL, so
  // each check on SDL's state follows a pump.
  pump.PumpEvents();
  EXPECT_FALSE(SDL_IsTextInputActive());  // off until a text field asks
  // SDL_QUERY reads the cursor state without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  input.GetKeyboard().SetTextInputActive(true);
  input.GetMouse().SetCursorVisible(false);
  pump.PumpEvents();
  EXPECT_TRUE(SDL_IsTextInputActive());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

  input.GetKeyboard().SetTextInputActive(false);
  input.GetMouse().SetCursorVisible(true);
  pump.PumpEvents();
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
