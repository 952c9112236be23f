#pragma once
// Input recorded frame by frame as control changes and played back through the virtual
// devices, so a test can replay a session exactly (headless frames make it repeatable).
// Recorded, as the merged devices read: keyboard keys, mouse buttons, the mouse delta and
// scroll, gamepad buttons, sticks and triggers. Not recorded: the mouse position, fingers and
// typed text, which have no virtual control. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputControl.h"

namespace Engine {

class InputSystem;

class InputRecording {
public:
  struct Change {
    std::int64_t frame = 0;
    std::string path;
    Vec2 value{0, 0};
  };

  // Records what changed since the last capture (a tap inside one frame is kept as a press and
  // a release); once per frame, after the frame's events.
  void Capture(const InputSystem& input);
  // Hands this frame's recorded changes to the virtual devices, which apply them at their next
  // BeginFrame: call it once per frame before the events. False once everything has played.
  bool Replay(InputSystem& input);

  const std::vector<Change>& GetChanges() const { return changes; }
  // One change per line: "FRAME PATH X Y".
  std::string ToText() const;
  // Reads ToText's form; empty, with the bad line's number logged, when a line is not one.
  static std::optional<InputRecording> FromText(std::string_view text);

private:
  struct Tracked {
    InputControl control;
    std::string path;
    Vec2 last{0, 0};
  };
  void Track();
  void Add(const std::string& path, Vec2 value) { changes.push_back({captured, path, value}); }

  std::vector<Tracked> tracked;
  std::vector<Change> changes;
  std::int64_t captured = 0;   // frames captured so far
  std::int64_t replayed = 0;   // frames replayed so far
  std::size_t nextChange = 0;  // first change not yet replayed
};

}  // namespace Engine
