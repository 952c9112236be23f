/*
 * Checks the frame-based state of Keyboard and the lookup between keys and their names. SetKey
 * changes the held state at once and leaves pressed and released edges that last until the next
 * BeginFrame; key repeats and typed text last just as long. Ctrl and Shift are derived from their
 * left and right keys. The KeyTest cases cover GetKeyName and FindKey, on which reading keys by
 * name and writing input paths both rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Keyboard.h"

namespace {

using Engine::Key;
using Engine::Keyboard;

// One row of the edge table. The changes are applied after BeginFrame, and the three flags are
// what R must read once the last of them is in.
struct Frame {
  std::vector<bool> changes;  // key downs (true) and ups (false) in this frame, in order
  bool held, pressed, released;
};

TEST(KeyboardTest, EdgesAcrossFrames) {
  const std::vector<Frame> frames = {
      {{true}, true, true, false},          // goes down
      {{}, true, false, false},             // stays down
      {{true}, true, false, false},         // a second down while held is no new press
      {{false}, false, false, true},        // goes up
      {{}, false, false, false},            // stays up
      {{true, false}, false, true, true},   // a tap between two frames
      {{}, false, false, false},
      {{true}, true, true, false},
      {{false, true}, true, true, true},    // let go and pressed again within a frame
  };
  // One keyboard runs through all the rows, so each row starts from the state the row before left.
  // The order of the rows matters: the second down is no press just because R is still held from
  // earlier rows.
  Keyboard keyboard;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    keyboard.BeginFrame();
    for (bool down : frames[i].changes) keyboard.SetKey(Key::R, down);
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(keyboard.IsHeld(Key::R), frames[i].held);
    EXPECT_EQ(keyboard.WasPressedThisFrame(Key::R), frames[i].pressed);
    EXPECT_EQ(keyboard.WasReleasedThisFrame(Key::R), frames[i].released);
    // Changes to R must not leak into another key.
    EXPECT_FALSE(keyboard.IsHeld(Key::T));
  }
}

TEST(KeyboardTest, NamesReadTheSameKeys) {
  Keyboard keyboard;
  keyboard.BeginFrame();
  keyboard.SetKey(Key::Slash, true);
  keyboard.SetKey(Key::F11, true);
  EXPECT_TRUE(keyboard.WasPressedThisFrame("slash"));
  EXPECT_TRUE(keyboard.IsHeld("F11"));
  EXPECT_FALSE(keyboard.IsHeld("space"));
  // An unknown name reads as a key that is up and is not an error.
  EXPECT_FALSE(keyboard.IsHeld("no such key"));
  keyboard.BeginFrame();
  keyboard.SetKey(Key::Slash, false);
  EXPECT_TRUE(keyboard.WasReleasedThisFrame("slash"));
}

TEST(KeyboardTest, EitherSideKeyMergesLeftAndRight) {
  Keyboard keyboard;
  keyboard.BeginFrame();
  // Ctrl has no state of its own: it is held while either side is, and its edges come when the
  // first side goes down and the last one goes up.
  keyboard.SetKey(Key::LeftCtrl, true);
  EXPECT_TRUE(keyboard.WasPressedThisFrame(Key::Ctrl));

  keyboard.BeginFrame();
  keyboard.SetKey(Key::RightCtrl, true);  // the other side joins: Ctrl was already down
  EXPECT_TRUE(keyboard.IsHeld(Key::Ctrl));
  EXPECT_FALSE(keyboard.WasPressedThisFrame(Key::Ctrl));

  keyboard.BeginFrame();
  keyboard.SetKey(Key::LeftCtrl, false);  // one side still holds it
  EXPECT_TRUE(keyboard.IsHeld(Key::Ctrl));
  EXPECT_FALSE(keyboard.WasReleasedThisFrame(Key::Ctrl));

  keyboard.BeginFrame();
  keyboard.SetKey(Key::RightCtrl, false);
  EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::Ctrl));
  EXPECT_FALSE(keyboard.IsHeld(Key::Ctrl));

  // Setting the merged key directly is ignored. Both real keys are up by now, so nothing may be
  // held afterwards.
  keyboard.SetKey(Key::Ctrl, true);  // not a real key
  EXPECT_FALSE(keyboard.IsAnyKeyHeld());
}

TEST(KeyboardTest, RepeatsCountOnlyForHeldKeysAndLastOneFrame) {
  Keyboard keyboard;
  keyboard.BeginFrame();
  // The key is up, so the repeat is dropped and not taken as a press.
  keyboard.RepeatKey(Key::Backspace);
  EXPECT_FALSE(keyboard.WasPressedOrRepeatedThisFrame(Key::Backspace));

  keyboard.SetKey(Key::Backspace, true);
  // Clears the press edge, so that the true result further down can come from the repeat alone.
  keyboard.BeginFrame();
  EXPECT_FALSE(keyboard.WasPressedOrRepeatedThisFrame(Key::Backspace));
  keyboard.RepeatKey(Key::Backspace);
  EXPECT_TRUE(keyboard.WasPressedOrRepeatedThisFrame(Key::Backspace));
  EXPECT_FALSE(keyboard.WasPressedThisFrame(Key::Backspace));
  keyboard.BeginFrame();
  EXPECT_FALSE(keyboard.WasPressedOrRepeatedThisFrame(Key::Backspace));
}

TEST(KeyboardTest, TextLastsOneFrame) {
  Keyboard keyboard;
  keyboard.BeginFrame();
  keyboard.AddText("a");
  keyboard.AddText("\xE4\xB8\x96");  // a Chinese character arrives as one UTF-8 piece
  // Pieces are joined in the order they arrive, here one byte followed by three.
  EXPECT_EQ(keyboard.GetText(), "a\xE4\xB8\x96");
  keyboard.BeginFrame();
  EXPECT_EQ(keyboard.GetText(), "");
}

TEST(KeyboardTest, ReleaseAllLetsHeldKeysGoUpWithAnEdge) {
  Keyboard keyboard;
  keyboard.SetKey(Key::W, true);
  keyboard.SetKey(Key::LeftShift, true);
  // Clears the press edges but keeps the keys held, so ReleaseAll has two keys to let go.
  keyboard.BeginFrame();
  keyboard.ReleaseAll();
  EXPECT_FALSE(keyboard.IsAnyKeyHeld());
  EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::W));
  // The merged key gets the edge through LeftShift, while S, which was not down, gets none.
  EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::Shift));
  EXPECT_FALSE(keyboard.WasReleasedThisFrame(Key::S));
}

TEST(KeyTest, EveryKeyNameFindsItsKey) {
  // Walks the enum from 0 up to Count, so a key added without a name fails here. So does a name
  // shared by two keys, since FindKey can return just one of them.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const auto key = static_cast<Key>(i);
    const std::string_view name = Engine::GetKeyName(key);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(Engine::FindKey(name), key) << name;
  }
}

TEST(KeyTest, NamesMatchWithoutCase) {
  // Digit keys go by the bare digit: "1" finds Digit1.
  const std::vector<std::pair<std::string, Key>> cases = {
      {"r", Key::R},           {"R", Key::R},           {"space", Key::Space},
      {"escape", Key::Escape}, {"f11", Key::F11},       {"slash", Key::Slash},
      {"leftCtrl", Key::LeftCtrl}, {"LEFTCTRL", Key::LeftCtrl}, {"alt", Key::Alt},
      {"1", Key::Digit1},      {"upArrow", Key::UpArrow},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(Engine::FindKey(name), key) << name;
  // Names match whole and without added spaces, so "left ctrl" does not find LeftCtrl.
  for (const char* unknown : {"", "f13", "spacebar", "left ctrl"})
    EXPECT_EQ(Engine::FindKey(unknown), std::nullopt) << unknown;
}

}  // namespace
