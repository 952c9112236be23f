#pragma once
// Every input device of the game in one place: the real keyboard, mouse, touch screen and
// gamepads that the event pump fills from SDL, and a virtual keyboard, mouse and gamepad that
// any code (on-screen controls, tests, console commands) sets by control path. Reads by
// control merge the two, so the game cannot tell a virtual press from a real one.
//
// Frame order: BeginFrame() forgets the last frame's edges and then applies the virtual
// changes made since the previous BeginFrame, then the pump adds this frame's device events.
// Deferring virtual changes to the frame start means every reader in a frame sees the same
// edges, whichever runs first. Main thread only.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/ButtonState.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputControl.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

class InputSystem {
public:
  InputSystem();

  // The process-wide devices, fed by the event pump. Main thread.
  static InputSystem& Main();

  // Starts a frame on every device (see the order above).
  void BeginFrame();
  // Releases every real key, button and finger (the window lost focus).
  void ReleaseAll();
  // Whether the window has the keyboard focus (always, without a window). The event pump sets
  // it; losing it also releases everything.
  bool IsFocused() const { return focused; }
  void SetFocused(bool value);

  // The real devices, for the pump to set and for code that wants one device only.
  Keyboard& GetKeyboard() { return keyboard; }
  const Keyboard& GetKeyboard() const { return keyboard; }
  Mouse& GetMouse() { return mouse; }
  const Mouse& GetMouse() const { return mouse; }
  Touchscreen& GetTouchscreen() { return touchscreen; }
  const Touchscreen& GetTouchscreen() const { return touchscreen; }

  // A gamepad was plugged in; one with the same id is replaced. The system owns it; the
  // reference lives until RemoveGamepad of that id.
  Gamepad& AddGamepad(int id, std::string name);
  // A gamepad was unplugged; its controls stop counting at once.
  void RemoveGamepad(int id);
  // The plugged-in gamepad with this id; nullptr when none. Owned by the system.
  Gamepad* FindGamepad(int id);
  // Real gamepads in the order they were plugged in.
  const std::vector<std::unique_ptr<Gamepad>>& GetGamepads() const { return gamepads; }

  // Sets a virtual control from the next BeginFrame on: buttons are down for values of 0.5 or
  // more; sticks, triggers and axes take the value; the mouse delta and scroll count for one
  // frame. False (with a warning) for a path that names no settable control.
  bool SetVirtualControl(std::string_view path, float value);
  bool SetVirtualControl(std::string_view path, Vec2 value);
  // Puts a finger down (Began), moves it (Moved) or lifts it (Ended) on the touch screen at the
  // next BeginFrame, as the platform's events would, so console commands and tests touch
  // between frames and every reader sees the finger's phases whole.
  void SetVirtualFinger(std::int64_t fingerId, TouchPhase phase, Vec2 position);
  // Types UTF-8 text on the virtual keyboard at the next BeginFrame, as the platform's text
  // input events would (a focused text field takes it).
  void TypeVirtualText(std::string_view utf8) { virtualText += utf8; }

  // Releases and centres every virtual control at once (a scene change, the end of a test).
  void ResetVirtualDevices();
  const Keyboard& GetVirtualKeyboard() const { return virtualKeyboard; }
  const Mouse& GetVirtualMouse() const { return virtualMouse; }
  const Gamepad& GetVirtualGamepad() const { return virtualGamepad; }

  // The control a path names; empty (with a warning, once per path) when it names none.
  std::optional<InputControl> FindControl(std::string_view path) const;

  // Merged reads of a control. A button reads 0 or 1; a 2D control read as a float gives its
  // length; a float read as 2D gives (value, 0). Button edges exist for button controls only.
  ButtonState ReadButton(const InputControl& control) const;
  float ReadFloat(const InputControl& control) const;
  Vec2 ReadVec2(const InputControl& control) const;
  // The same by path; an unknown path reads as 0.
  float ReadFloat(std::string_view path) const;
  Vec2 ReadVec2(std::string_view path) const;

  // While a text field is typed in, the game must not also act on the keys: merged reads of
  // keyboard controls (GetKey, ReadButton and the rest) read as released. GetKeyboard() still
  // sees every key, for the field.
  void SetKeyboardCaptured(bool captured) { keyboardCaptured = captured; }
  bool IsKeyboardCaptured() const { return keyboardCaptured; }

  // Merged reads by device control.
  ButtonState GetKey(Key key) const;
  ButtonState GetMouseButton(MouseButton button) const;
  // Across every real gamepad and the virtual one.
  ButtonState GetGamepadButton(GamepadButton button) const;
  // The strongest of the sticks, dead zones applied.
  Vec2 GetGamepadStick(GamepadStick stick) const;
  float GetGamepadTrigger(GamepadTrigger trigger) const;
  // Real motion plus virtual motion this frame.
  Vec2 GetMouseDelta() const;
  Vec2 GetMouseScroll() const;

private:
  struct VirtualChange {
    InputControl control;
    Vec2 value;
  };
  bool QueueVirtual(std::string_view path, Vec2 value, bool isVector);
  void ApplyVirtual(const VirtualChange& change);
  Vec2 ReadWhole(const InputControl& control) const;

  Keyboard keyboard;
  Mouse mouse;
  Touchscreen touchscreen;
  std::vector<std::unique_ptr<Gamepad>> gamepads;

  Keyboard virtualKeyboard;
  bool keyboardCaptured = false;
  Mouse virtualMouse;
  Gamepad virtualGamepad;
  std::vector<VirtualChange> virtualChanges;
  struct FingerChange {
    std::int64_t fingerId;
    TouchPhase phase;
    Vec2 position;
  };
  std::vector<FingerChange> fingerChanges;
  std::string virtualText;

  mutable std::set<std::string, std::less<>> warnedPaths;
  bool focused = true;
};

}  // namespace Engine
