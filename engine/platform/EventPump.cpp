// Sections: SDL codes to engine names (keys, mouse and pad buttons, pad axes); window units to
// picture pixels; the pump itself (start, events, hot-plug, cursor and text-input requests).

#include "engine/platform/EventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/log/LogTag.h"
#include "engine/platform/Window.h"

namespace {

constexpr Engine::LogTag InputLog("Input", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

// Start and the destructor pass this same mask, because SDL counts starts and stops for each
// subsystem and the two must match.
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// Scancodes name the physical key, so a binding keeps its place when the keyboard layout changes;
// typed characters come separately through SDL_TEXTINPUT. nullopt means the engine has no name for
// the key, and HandleEvent then leaves the keyboard alone.
std::optional<Key> KeyFromScancode(SDL_Scancode code) {
  // The three ranges rely on Key listing A to Z, Digit1 to Digit9 and F1 to F12 without gaps, in
  // SDL's order. SDL_SCANCODE_C lies 2 after SDL_SCANCODE_A and so becomes Key::A + 2.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(int(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(int(Key::Digit1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(int(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    // SDL numbers 0 after 9, not before 1, so the digit range above cannot take it in.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    // The keypad's Enter is folded into Key::Enter; the game cannot tell the two apart.
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
    default: return std::nullopt;
  }
}

// Further buttons of a many-buttoned mouse give nullopt, and the whole button event then changes
// nothing on the mouse, its position included.
std::optional<MouseButton> MouseButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_X1: return MouseButton::Back;
    case SDL_BUTTON_X2: return MouseButton::Forward;
    default: return std::nullopt;
  }
}

// The engine names the face buttons by place rather than by letter: SDL's A, the lowest one in its
// layout, is South. Buttons without an engine name, such as the guide button, give nullopt and are
// skipped by both callers.
std::optional<GamepadButton> GamepadButtonFromSdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
  }
}

// Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, which the
// clamp cuts back to -1. 32767 gives exactly 1.
float AxisValue(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

// Sets one SDL axis on the pad; stick y is flipped so that up is positive.
void ApplyAxis(Gamepad& pad, int axis, Sint16 raw) {
  const float value = AxisValue(raw);
  // SDL reports one axis at a time while SetStick takes both, so the other half is read back raw
  // and written again unchanged. A stick pulled fully down comes as y = 32767, value 1, and is
  // stored as y = -1.
  auto setStick = [&](GamepadStick stick, bool isY) {
    Vec2 v = pad.GetRawStick(stick);
    (isY ? v.y : v.x) = isY ? -value : value;
    pad.SetStick(stick, v);
  };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: setStick(GamepadStick::Left, false); break;
    case SDL_CONTROLLER_AXIS_LEFTY: setStick(GamepadStick::Left, true); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: setStick(GamepadStick::Right, false); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: setStick(GamepadStick::Right, true); break;
    // SDL gives triggers as 0 to 32767, so the value is already 0 to 1 and needs no flip.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.SetTrigger(GamepadTrigger::Left, value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.SetTrigger(GamepadTrigger::Right, value); break;
    default: break;
  }
}

// Window units to picture pixels, y up.
struct ScreenMap {
  Vec2 scale{1, 1};
  float width = 0;
  float height = 0;
  // Also says whether the other fields are filled in: while it is false, all three conversions
  // return their input as it came.
  bool flip = false;

  // With an 800x600 window over a 1600x1200 picture the scale is 2: the top left unit (0, 0)
  // becomes (1, 1199) and the bottom left (0, 599) becomes (1, 1). Without the half unit the top
  // row would land on y = 1200, just outside the picture.
  Vec2 Point(float x, float y) const {
    if (!flip) return {x, y};
    // The centre of the window unit the pointer is on.
    return {(x + 0.5f) * scale.x, height - (y + 0.5f) * scale.y};
  }
  // A movement is a difference, so neither the half unit nor the height enters, only the scale and
  // the sign: at scale 2, (3, 4) becomes (6, -8).
  Vec2 Motion(float dx, float dy) const {
    return flip ? Vec2(dx * scale.x, -dy * scale.y) : Vec2(dx, dy);
  }
  // Fingers come in 0..1 of the window, y down.
  Vec2 Finger(float x, float y) const {
    // Multiplies by the picture's size directly, without the scale: in a 1600x1200 picture (0.25,
    // 0.25) becomes (400, 900).
    return flip ? Vec2(x * width, (1 - y) * height) : Vec2(x, y);
  }
};

// Built anew for each event that needs it, so a resize counts from the next event on and no stored
// scale can go stale.
ScreenMap MapOf(const Window* window) {
  ScreenMap map;
  if (window == nullptr) return map;
  const Int2 size = window->GetSize();
  const Int2 drawable = window->GetDrawableSize();
  // A window without area would make the scale a division by zero; positions then pass through
  // unconverted, as they do without a window.
  if (size.x <= 0 || size.y <= 0) return map;
  map.scale = Vec2(drawable) / Vec2(size);
  map.width = float(drawable.x);
  map.height = float(drawable.y);
  map.flip = true;
  return map;
}

}  // namespace

// Keeps a reference, so the input system must outlive the pump: the destructor still calls it.
EventPump::EventPump(InputSystem& input_) : input(input_) {}

EventPump::EventPump() : EventPump(InputSystem::Main()) {}

// The controllers must be closed before their subsystem stops, since the handles are of no use
// afterwards. Their pads leave the input system too, so no device stays behind without a pump to
// feed it.
EventPump::~EventPump() {
  for (auto& [id, controller] : controllers) {
    SDL_GameControllerClose(controller);
    input.RemoveGamepad(id);
  }
  // Only a Start that succeeded is paired with a quit; an unpaired one could take away a subsystem
  // that other code had started.
  if (started) SDL_QuitSubSystem(kSubsystems);
}

// A second call after success does not start SDL again, so the single quit in the destructor stays
// enough. After a failure started is still false, and a later call tries anew.
bool EventPump::Start() {
  if (started) return true;
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    InputLog.Error(std::string("SDL events and gamepads did not start: ") + SDL_GetError());
    return false;
  }
  started = true;
  return true;
}

// Replaces the former listener; an empty function switches listening off, as HandleEvent tests for
// it.
void EventPump::SetListener(std::function<void(const SDL_Event&)> listener_) {
  listener = std::move(listener_);
}

bool EventPump::HasTouchScreen() { return SDL_GetNumTouchDevices() > 0; }

void EventPump::SetMouseAsTouch(bool on) {
  // Setting the same mode again must not let go of a press that is under way.
  if (on == mouseAsTouch) return;
  mouseAsTouch = on;
  // Each mode lets go of what the other one held.
  if (on) {
    // With the mode on, the left button's release goes to the touch branch of HandleEvent and
    // never reaches the mouse, so a button held at the switch would stay down.
    input.GetMouse().SetButton(MouseButton::Left, false);
  } else if (mouseFingerDown) {
    // The other way round, the coming release will go to the mouse, so the finger is lifted here,
    // at the last place it was seen.
    input.GetTouchscreen().FingerUp(Touchscreen::kMouseFingerId, mouseFingerAt);
    mouseFingerDown = false;
  }
}

void EventPump::PumpEvents() {
  // Must come before the events, so that what they report is counted in the new frame.
  input.BeginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  // Runs after the queue is empty, so it sees the focus and the device state that this frame's
  // events left behind.
  ApplyRequests();
}

// A break leaves only the switch: events that the devices drop or do not know still go on to the
// window and the listener at the end.
void EventPump::HandleEvent(const SDL_Event& event) {
  Keyboard& keyboard = input.GetKeyboard();
  Mouse& mouse = input.GetMouse();
  switch (event.type) {
    case SDL_QUIT:
      // Stays true once set; nothing in the class takes it back.
      quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      // Releases would go to another program; nothing must stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetFocused(false);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocused(true);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = KeyFromScancode(event.key.keysym.scancode)) {
        // The system's auto-repeat arrives as more SDL_KEYDOWN events with repeat set. They go a
        // way of their own, so that a held key is not taken for a new press.
        if (event.key.repeat != 0) keyboard.RepeatKey(*key);
        else keyboard.SetKey(*key, event.type == SDL_KEYDOWN);
      }
      break;
    case SDL_TEXTINPUT:
      // UTF-8, and possibly more than one character in a single event.
      keyboard.AddText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      // An input method's text still being composed; empty once it is committed or dropped.
      keyboard.SetComposition(event.edit.text);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      {
        const ScreenMap map = MapOf(window);
        mouse.SetPosition(map.Point(float(event.motion.x), float(event.motion.y)));
        // The movement is taken from SDL's relative values, not from the change of position,
        // because in relative mode the mouse keeps reporting movement while the pointer stands
        // still.
        mouse.AddDelta(map.Motion(float(event.motion.xrel), float(event.motion.yrel)));
        if (mouseFingerDown) {
          mouseFingerAt = mouse.GetPosition();
          input.GetTouchscreen().FingerMove(Touchscreen::kMouseFingerId, mouseFingerAt);
        }
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (const auto button = MouseButtonFromSdl(event.button.button)) {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The position is set before the button, so a press counts where it happened even if no
        // motion event came first.
        mouse.SetPosition(MapOf(window).Point(float(event.button.x), float(event.button.y)));
        // Only the left button turns into a finger; the others still press the mouse in this mode.
        if (mouseAsTouch && *button == MouseButton::Left) {
          mouseFingerAt = mouse.GetPosition();
          // The finger changes only when its state does: a second press without a release does not
          // put it down again, and a release whose press came before the mode was switched on
          // lifts nothing.
          if (down && !mouseFingerDown)
            input.GetTouchscreen().FingerDown(Touchscreen::kMouseFingerId, mouseFingerAt);
          else if (!down && mouseFingerDown)
            input.GetTouchscreen().FingerUp(Touchscreen::kMouseFingerId, mouseFingerAt);
          mouseFingerDown = down;
        } else {
          mouse.SetButton(*button, down);
        }
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      {
        // With reversed scrolling SDL hands over negated values, and this turns them back: a
        // flipped preciseY of -1 becomes 1. The precise fields keep the fractions of smooth wheels
        // and touchpads.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        mouse.AddScroll(Vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 position = MapOf(window).Finger(event.tfinger.x, event.tfinger.y);
      Touchscreen& touch = input.GetTouchscreen();
      // SDL keeps a finger's id from down to up, which ties the three calls together.
      const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) touch.FingerDown(id, position);
      else if (event.type == SDL_FINGERMOTION) touch.FingerMove(id, position);
      else touch.FingerUp(id, position);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In this event alone, which is a device index; in the removal, axis and button events it is
      // the instance id.
      OpenGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // A pad that could not be opened was never added, so FindGamepad finds nothing and its
      // events are dropped.
      if (Gamepad* pad = input.FindGamepad(event.caxis.which))
        ApplyAxis(*pad, event.caxis.axis, event.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Gamepad* pad = input.FindGamepad(event.cbutton.which))
        if (const auto button = GamepadButtonFromSdl(event.cbutton.button))
          pad->SetButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
  if (window != nullptr) window->HandleEvent(event);
  if (listener) listener(event);
}


// SDL also announces pads that were plugged in before the start, so no separate search for them is
// needed.
void EventPump::OpenGamepad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    InputLog.Warn(std::string("gamepad ") + std::to_string(deviceIndex) +
                  " could not be opened: " + SDL_GetError());
    return;
  }
  // Device indices shift as pads come and go, while the instance id holds for the whole
  // connection. It is the key both in controllers and in the input system.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts how often a controller is opened, so the close here gives back only the extra
  // opening and the first handle stays good.
  if (controllers.contains(id)) {
    // Announced again while open: the pad keeps its one handle.
    SDL_GameControllerClose(controller);
    return;
  }
  controllers[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  Gamepad& pad = input.AddGamepad(id, name != nullptr ? name : "gamepad");
  // A stick already pushed or a button already down when plugged in counts from now.
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
    ApplyAxis(pad, axis, SDL_GameControllerGetAxis(controller, SDL_GameControllerAxis(axis)));
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const auto button = GamepadButtonFromSdl(b))
      pad.SetButton(*button,
                    SDL_GameControllerGetButton(controller, SDL_GameControllerButton(b)) != 0);
  InputLog.Info("gamepad connected: " + pad.GetName());
}

// An id that is not in the map belongs to a pad that was never opened, and there is nothing to
// undo.
void EventPump::CloseGamepad(int instanceId) {
  const auto it = controllers.find(instanceId);
  if (it == controllers.end()) return;
  SDL_GameControllerClose(it->second);
  controllers.erase(it);
  // The name has to be read before RemoveGamepad, which takes the pad away.
  if (const Gamepad* pad = input.FindGamepad(instanceId))
    InputLog.Info("gamepad disconnected: " + pad->GetName());
  input.RemoveGamepad(instanceId);
}

// Each request is compared with what SDL was last told, so SDL is called on a change and not every
// frame. The starting -1 matches neither 0 nor 1, which makes the first call send the state in any
// case.
void EventPump::ApplyRequests() {
  // Cursor and text input belong to the video subsystem; headless runs have none.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const Mouse& mouse = input.GetMouse();
  if (appliedRelative != int(mouse.IsRelativeMode())) {
    if (SDL_SetRelativeMouseMode(mouse.IsRelativeMode() ? SDL_TRUE : SDL_FALSE) != 0)
      InputLog.Debug(std::string("relative mouse mode unavailable: ") + SDL_GetError());
    // Noted even when SDL refused, so the failure is logged once for each change instead of every
    // frame.
    appliedRelative = int(mouse.IsRelativeMode());
  }
  if (appliedVisible != int(mouse.IsCursorVisible())) {
    SDL_ShowCursor(mouse.IsCursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    appliedVisible = int(mouse.IsCursorVisible());
  }
  if (appliedLocked != int(mouse.IsCursorLocked())) {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    if (focus == nullptr) focus = SDL_GetMouseFocus();
    // Without a focused window the lock waits until one has focus.
    if (focus != nullptr) {
      SDL_SetWindowGrab(focus, mouse.IsCursorLocked() ? SDL_TRUE : SDL_FALSE);
      appliedLocked = int(mouse.IsCursorLocked());
    }
  }
  // Compared with SDL's own state rather than a remembered one, because SDL may have switched text
  // input on by itself.
  const bool text = input.GetKeyboard().IsTextInputActive();
  // SDL turns text input on when video starts; it stays off until a text field asks.
  if (bool(SDL_IsTextInputActive()) != text) {
    if (text) SDL_StartTextInput();
    else SDL_StopTextInput();
    // Half-composed text belongs to the field that was active, so it is cleared on either switch.
    input.GetKeyboard().SetComposition("");
  }
}

}  // namespace Engine
