/*
 * Feeds scripted finger phases into the shared InputSystem and prints the result. Each command is
 * a coroutine: it checks its arguments and the finger's present phase, sets a new phase, then
 * suspends with NextFrame before it prints. A wrong order, such as a move before a down, throws
 * ConsoleError and leaves the touch unchanged.
 */
#include "app/TouchCommands.h"

#include <fmt/format.h>

#include <climits>

#include "engine/console/ConsoleError.h"
#include "engine/input/InputSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/EventSystem.h"

namespace Qub {
namespace {

// A touch can still be listed once Ended or Canceled, so being found is not enough to count as
// down.
bool IsDown(const Engine::Touchscreen& screen, std::int64_t finger) {
  const auto touch = screen.FindTouch(finger);
  return touch && touch->phase != Engine::TouchPhase::Ended && touch->phase != Engine::TouchPhase::Canceled;
}

Engine::Vec2 PointOf(const Engine::ConsoleArgs& args, std::size_t at) {
  return Engine::Vec2(float(args.GetNumber(at, "X")), float(args.GetNumber(at + 1, "Y")));
}

bool OverUI(std::int64_t finger) { return Engine::EventSystem::Main().IsPointerOverUI(finger); }

Engine::Task<void> Touch(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(3, 4);
  // args is taken by value and lives in the coroutine frame, so phase stays usable after the
  // co_await.
  const std::string& phase = args.Get(0, "down|move|up");
  const Engine::Vec2 at = PointOf(args, 1);
  // "touch down 10 20" has three arguments, so index 3 is absent and finger 0 is used.
  const std::int64_t finger = args.Has(3) ? args.GetInt(3, "FINGER", 0, INT_MAX) : 0;
  Engine::InputSystem& input = Engine::InputSystem::Main();
  const bool down = IsDown(input.GetTouchscreen(), finger);
  if (phase == "down") {
    if (down) throw Engine::ConsoleError(fmt::format("finger {} is already down", finger));
    input.SetVirtualFinger(finger, Engine::TouchPhase::Began, at);
  } else if (phase == "move" || phase == "up") {
    if (!down) throw Engine::ConsoleError(fmt::format("finger {} is not down", finger));
    input.SetVirtualFinger(finger, phase == "move" ? Engine::TouchPhase::Moved : Engine::TouchPhase::Ended, at);
  } else {
    args.Fail(fmt::format("the phase must be down, move or up, got {}", phase));
  }
  co_await Engine::NextFrame();
  console.Print(Engine::ConsoleLine("touch").Add("phase", phase).Add("x", at.x).Add("y", at.y)
                    .Add("finger", finger).Add("ui", OverUI(finger)));
}

// Down for one frame, then up: a tap the UI sees as a click and the game as a short press.
Engine::Task<void> Tap(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(2, 2);
  const Engine::Vec2 at = PointOf(args, 0);
  Engine::InputSystem& input = Engine::InputSystem::Main();
  // A tap spans frames, so a second one started before the lift would press the same finger twice.
  if (IsDown(input.GetTouchscreen(), TouchCommands::kTapFinger))
    throw Engine::ConsoleError("a tap is still going on");
  input.SetVirtualFinger(TouchCommands::kTapFinger, Engine::TouchPhase::Began, at);
  co_await Engine::NextFrame();
  // Read before the lift, so the printed value describes the press and not the release.
  const bool ui = OverUI(TouchCommands::kTapFinger);
  input.SetVirtualFinger(TouchCommands::kTapFinger, Engine::TouchPhase::Ended, at);
  co_await Engine::NextFrame();
  console.Print(Engine::ConsoleLine("tap").Add("x", at.x).Add("y", at.y).Add("ui", ui));
}

}  // namespace

void TouchCommands::Register(Engine::Console& console) {
  // The handlers and their suspended coroutines use this pointer, so the console must outlive
  // them.
  const Engine::Console* c = &console;
  console.Register("touch", "touch down|move|up X Y [FINGER]",
                   "puts a virtual finger (0 by default) down, moves it or lifts it at a screen point",
                   [c](Engine::ConsoleArgs args) { return Touch(*c, std::move(args)); });
  console.Register("tap", "tap X Y", "taps the screen at a point with a virtual finger",
                   [c](Engine::ConsoleArgs args) { return Tap(*c, std::move(args)); });
}

}  // namespace Qub
