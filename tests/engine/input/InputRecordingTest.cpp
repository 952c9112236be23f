/*
 * Checks that input captured frame by frame can be saved as text, loaded and replayed with the
 * same visible result. Session drives real devices on one InputSystem, Look takes a snapshot of
 * each frame, and the replay on a second InputSystem is compared with those snapshots. The other
 * tests pin down the text format: one line for a change, frames in order, and a logged line number
 * when the text is refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace {

using Engine::GamepadButton;
using Engine::GamepadStick;
using Engine::InputRecording;
using Engine::InputSystem;
using Engine::Key;
using Engine::MouseButton;
using Engine::Vec2;

// What a game would see of a frame.
struct Seen {
  Engine::ButtonState w, space, left, east;
  Vec2 delta, stick;
  float trigger;
  // Floats are compared exactly, so values such as 0.6f must survive the trip through text without
  // rounding.
  bool operator==(const Seen& o) const {
    auto same = [](const Engine::ButtonState& a, const Engine::ButtonState& b) {
      return a.held == b.held && a.pressed == b.pressed && a.released == b.released;
    };
    return same(w, o.w) && same(space, o.space) && same(left, o.left) && same(east, o.east) &&
           delta == o.delta && stick == o.stick && trigger == o.trigger;
  }
};

// Reads through InputSystem and not through the devices, so live and replayed input are seen by
// the same route.
Seen Look(const InputSystem& input) {
  return {input.GetKey(Key::W),
          input.GetKey(Key::Space),
          input.GetMouseButton(MouseButton::Left),
          input.GetGamepadButton(GamepadButton::East),
          input.GetMouseDelta(),
          input.ReadVec2("<Gamepad>/leftStick"),
          input.ReadFloat("<Gamepad>/rightTrigger")};
}

// A short session on real devices, frame by frame.
std::vector<std::function<void(InputSystem&, Engine::Gamepad&)>> Session() {
  return {
      [](InputSystem& in, Engine::Gamepad&) {
        in.GetKeyboard().SetKey(Key::W, true);
        in.GetMouse().AddDelta({3, -4});
      },
      [](InputSystem&, Engine::Gamepad& pad) {
        pad.SetStick(GamepadStick::Left, {0.6f, 0.2f});
        pad.SetButton(GamepadButton::East, true);
        pad.SetTrigger(Engine::GamepadTrigger::Right, 0.5f);
      },
      [](InputSystem& in, Engine::Gamepad&) {  // a tap inside one frame
        // The key is up both before and after this frame, so comparing held states alone would
        // lose the tap.
        in.GetKeyboard().SetKey(Key::Space, true);
        in.GetKeyboard().SetKey(Key::Space, false);
      },
      [](InputSystem& in, Engine::Gamepad& pad) {
        in.GetKeyboard().SetKey(Key::W, false);
        in.GetMouse().SetButton(MouseButton::Left, true);
        pad.SetStick(GamepadStick::Left, {0, 0});
      },
      [](InputSystem& in, Engine::Gamepad& pad) {  // let go and pressed again
        // Held, pressed and released are all true for this frame, although the button is down at
        // both ends of it.
        in.GetMouse().SetButton(MouseButton::Left, false);
        in.GetMouse().SetButton(MouseButton::Left, true);
        pad.SetButton(GamepadButton::East, false);
      },
      [](InputSystem&, Engine::Gamepad&) {},
      [](InputSystem& in, Engine::Gamepad&) { in.GetMouse().SetButton(MouseButton::Left, false); },
  };
}

TEST(InputRecordingTest, AReplayShowsEveryFrameAsItWasRecorded) {
  InputSystem live;
  Engine::Gamepad& pad = live.AddGamepad(1, "pad");
  InputRecording recording;
  std::vector<Seen> recorded;
  for (const auto& frame : Session()) {
    // Capture has to come after the frame's device changes and before the next BeginFrame, which
    // clears the edges.
    live.BeginFrame();
    frame(live, pad);
    recording.Capture(live);
    recorded.push_back(Look(live));
  }

  // Through text, as a test would keep it in a file.
  const auto loaded = InputRecording::FromText(recording.ToText());
  ASSERT_TRUE(loaded);
  // Replay steps forward with each call, so it needs a copy that is not const.
  InputRecording replay = *loaded;
  InputSystem replayed;
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    // Replay comes before BeginFrame so that its changes are in place when the frame starts. No
    // gamepad is added to this system, so the stick, trigger and East readings can come from
    // nothing but the recording.
    replay.Replay(replayed);
    replayed.BeginFrame();
    EXPECT_TRUE(Look(replayed) == recorded[i]) << "frame " << i;
  }
  // The session has seven frames, so the eighth call finds nothing left and returns false.
  EXPECT_FALSE(replay.Replay(replayed));
}

TEST(InputRecordingTest, OnlyChangesAreRecorded) {
  InputSystem input;
  InputRecording recording;
  input.BeginFrame();
  input.GetKeyboard().SetKey(Key::E, true);
  recording.Capture(input);
  for (int i = 0; i < 5; ++i) {
    input.BeginFrame();
    recording.Capture(input);
  }
  // Six frames were captured, but E changed in the first one alone.
  ASSERT_EQ(recording.GetChanges().size(), 1u);
  EXPECT_EQ(recording.GetChanges()[0].path, "<Keyboard>/e");
  EXPECT_EQ(recording.ToText(), "0 <Keyboard>/e 1 0\n");
}

TEST(InputRecordingTest, BadTextIsRefusedWithTheLineNumber) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"0 <Keyboard>/e 1\n", 1},
      {"0 <Keyboard>/e 1 0\nx <Keyboard>/e 0 0\n", 2},
      {"0 <Keyboard>/nokey 1 0\n", 1},
      {"\n\n-1 <Keyboard>/e 1 0\n", 3},
      {"3 <Keyboard>/e 1 0\n2 <Keyboard>/e 0 0\n", 2},  // frames out of order
      {"0 <Keyboard>/e 1 0 9\n", 1},
  };
  for (const auto& [text, line] : cases) {
    Engine::LogCapture log;
    EXPECT_FALSE(InputRecording::FromText(text)) << text;
    EXPECT_EQ(log.Count("line " + std::to_string(line) + " "), 1) << text;
  }
  EXPECT_TRUE(InputRecording::FromText(""));
}

}  // namespace
