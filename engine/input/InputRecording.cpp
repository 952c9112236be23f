/*
 * Records input as a list of changes, each a frame number, a control path and a value, and plays
 * that list back through virtual controls. Capture counts one frame per call and compares each
 * tracked control with its last value, while mouse motion and scroll are added whenever they are
 * not zero. Replay also counts one frame per call and moves a cursor through the changes, so they
 * must be in frame order. ToText and FromText carry the list as one line per change.
 */
#include "engine/input/InputRecording.h"

#include <charconv>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag InputLog("Input", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

constexpr std::string_view kMouseButtons[] = {"leftButton", "rightButton", "middleButton",
                                              "backButton", "forwardButton"};
// The pad's cross is listed by its four directions, which parse as buttons, so Capture follows
// their edges as it does for the other buttons.
constexpr std::string_view kGamepadControls[] = {
    "buttonSouth", "buttonEast",  "buttonWest",    "buttonNorth",    "leftShoulder",
    "rightShoulder", "select",    "start",         "leftStickPress", "rightStickPress",
    "dpad/up",     "dpad/down",   "dpad/left",     "dpad/right",     "leftStick",
    "rightStick",  "leftTrigger", "rightTrigger"};
constexpr std::string_view kDelta = "<Mouse>/delta";
constexpr std::string_view kScroll = "<Mouse>/scroll";

bool IsEitherSide(Key key) { return key == Key::Shift || key == Key::Ctrl || key == Key::Alt; }

// to_chars without a precision writes the shortest text that reads back as the same float,
// whatever the locale, so a value survives ToText and FromText unchanged.
void AppendNumber(std::string& out, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Splits off the next space-separated word of a line.
std::string_view NextWord(std::string_view& line) {
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const auto end = std::min(line.find(' '), line.size());
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end);
  return word;
}

template <class T>
bool ParseNumber(std::string_view word, T& value) {
  // The whole word must be used up, so "12x" and an empty word both fail.
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

}  // namespace

void InputRecording::Track() {
  auto add = [this](std::string path) {
    if (const auto control = InputControl::Parse(path)) tracked.push_back({*control, path});
  };
  for (int i = 0; i < int(Key::Count); ++i)
    if (!IsEitherSide(Key(i))) add("<Keyboard>/" + std::string(GetKeyName(Key(i))));
  for (std::string_view name : kMouseButtons) add("<Mouse>/" + std::string(name));
  for (std::string_view name : kGamepadControls) add("<Gamepad>/" + std::string(name));
}

void InputRecording::Capture(const InputSystem& input) {
  if (tracked.empty()) Track();
  for (Tracked& t : tracked) {
    if (t.control.type == ControlType::Button) {
      const ButtonState state = input.ReadButton(t.control);
      const Vec2 now(state.held ? 1.0f : 0.0f, 0);
      // A tap within one frame ends with held false, the same as before it, so comparing with last
      // alone would lose it. It is written as 1 then 0; a release and new press as 0 then 1.
      if (state.pressed && state.released) {
        // Two edges in one frame: keep both, in the order they must have come.
        Add(t.path, Vec2(state.held ? 0.0f : 1.0f, 0));
        Add(t.path, now);
      } else if (now != t.last) {
        Add(t.path, now);
      }
      t.last = now;
    } else if (const Vec2 now = input.ReadVec2(t.control); now != t.last) {
      Add(t.path, now);
      t.last = now;
    }
  }
  // Motion is this frame's alone, so it is kept whenever there is some.
  if (const Vec2 delta = input.GetMouseDelta(); delta != Vec2(0)) Add(std::string(kDelta), delta);
  if (const Vec2 scroll = input.GetMouseScroll(); scroll != Vec2(0))
    Add(std::string(kScroll), scroll);
  ++captured;
}

bool InputRecording::Replay(InputSystem& input) {
  // Takes all changes due by now, including several for one frame, and leaves the cursor at the
  // first later one.
  for (; nextChange < changes.size() && changes[nextChange].frame <= replayed; ++nextChange) {
    const Change& change = changes[nextChange];
    const auto control = InputControl::Parse(change.path);
    if (control && control->type == ControlType::Vector2)
      input.SetVirtualControl(change.path, change.value);
    else
      input.SetVirtualControl(change.path, change.value.x);
  }
  ++replayed;
  // False as soon as the last change has been sent, and on the first call for an empty recording.
  return nextChange < changes.size();
}

std::string InputRecording::ToText() const {
  std::string text;
  for (const Change& change : changes) {
    text += std::to_string(change.frame);
    text += ' ';
    text += change.path;
    text += ' ';
    AppendNumber(text, change.value.x);
    text += ' ';
    AppendNumber(text, change.value.y);
    text += '\n';
  }
  return text;
}

std::optional<InputRecording> InputRecording::FromText(std::string_view text) {
  InputRecording recording;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // Without a final newline end equals the size, and end + 1 would go past the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++lineNumber;
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;

    Change change;
    const std::string_view frame = NextWord(line), path = NextWord(line);
    const std::string_view x = NextWord(line), y = NextWord(line);
    // Equal frame numbers are allowed, since one frame can hold many changes; a fifth word makes
    // the line invalid.
    const bool ok = ParseNumber(frame, change.frame) && change.frame >= 0 &&
                    InputControl::Parse(path).has_value() && ParseNumber(x, change.value.x) &&
                    ParseNumber(y, change.value.y) && NextWord(line).empty() &&
                    (recording.changes.empty() || change.frame >= recording.changes.back().frame);
    if (!ok) {
      InputLog.Error("recording line " + std::to_string(lineNumber) +
                     " is not \"FRAME PATH X Y\" in frame order");
      return std::nullopt;
    }
    change.path = std::string(path);
    recording.changes.push_back(std::move(change));
  }
  // A last change at frame 7 gives 8 captured frames; quiet frames after it are not in the text.
  if (!recording.changes.empty()) recording.captured = recording.changes.back().frame + 1;
  return recording;
}

}  // namespace Engine
