#pragma once
// The state of a mouse and the cursor requests the game makes. Positions are pixels of the
// drawn picture from its lower-left corner (as cameras take screen points); the delta is this
// frame's motion in the same pixels, y up, and keeps coming in relative mode when the position
// stands still. It knows nothing of SDL: the event pump (or a test) sets it and applies the
// cursor requests. Main thread only.

#include <array>

#include "engine/core/Math.h"
#include "engine/input/ButtonState.h"

namespace Engine {

enum class MouseButton { Left, Right, Middle, Back, Forward, Count };

class Mouse {
public:
  // Zeroes the frame's delta and scroll and forgets the button edges.
  void BeginFrame();

  void SetPosition(Vec2 at) { position = at; }
  void AddDelta(Vec2 motion) { delta += motion; }
  // Wheel steps: y > 0 away from the player, x > 0 to the right.
  void AddScroll(Vec2 steps) { scroll += steps; }
  void SetButton(MouseButton button, bool down);
  // Lets every held button go up (focus lost).
  void ReleaseAll();

  Vec2 GetPosition() const { return position; }
  Vec2 GetDelta() const { return delta; }
  Vec2 GetScroll() const { return scroll; }
  ButtonState GetButton(MouseButton button) const;
  bool IsHeld(MouseButton button) const { return GetButton(button).held; }
  bool WasPressedThisFrame(MouseButton button) const { return GetButton(button).pressed; }
  bool WasReleasedThisFrame(MouseButton button) const { return GetButton(button).released; }

  // Relative mode: the cursor is hidden and held in place, only deltas arrive (mouse look).
  void SetRelativeMode(bool on) { relativeMode = on; }
  bool IsRelativeMode() const { return relativeMode; }
  void SetCursorVisible(bool visible) { cursorVisible = visible; }
  bool IsCursorVisible() const { return cursorVisible; }
  // Locked: the cursor cannot leave the window.
  void SetCursorLocked(bool locked) { cursorLocked = locked; }
  bool IsCursorLocked() const { return cursorLocked; }

private:
  std::array<ButtonState, static_cast<int>(MouseButton::Count)> buttons{};
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  Vec2 scroll{0, 0};
  bool relativeMode = false;
  bool cursorVisible = true;
  bool cursorLocked = false;
};

}  // namespace Engine
