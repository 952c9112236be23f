#pragma once
// One on/off control as a frame sees it: held now, and the edges it went through since the
// frame began. A press and a release inside one frame leave both edges set, so a quick tap is
// never lost between two frames.

namespace Engine {

struct ButtonState {
  bool held = false;
  bool heldAtFrameStart = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame

  // Records a change; setting the state it already has is no edge.
  void Set(bool down) {
    if (down == held) return;
    held = down;
    (down ? pressed : released) = true;
  }
  // Starts a frame: the edges are forgotten.
  void BeginFrame() {
    heldAtFrameStart = held;
    pressed = released = false;
  }

  // Two sources of one control read as one (left and right Ctrl, a real and a virtual
  // gamepad): an edge of one counts unless the other held the control across it.
  static ButtonState Merge(const ButtonState& a, const ButtonState& b) {
    ButtonState m;
    m.held = a.held || b.held;
    m.heldAtFrameStart = a.heldAtFrameStart || b.heldAtFrameStart;
    m.pressed = (a.pressed && !b.heldAtFrameStart) || (b.pressed && !a.heldAtFrameStart);
    m.released = (a.released && !b.held) || (b.released && !a.held);
    return m;
  }
};

}  // namespace Engine
