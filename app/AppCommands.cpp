/*
 * Adds two commands to the console, one that saves a picture of the frame and one that shows or
 * overrides the network state. Each command is a coroutine started by a registered lambda, which
 * passes on the console by reference and moves in the arguments. Failures leave as ConsoleError,
 * while success prints one line of named values. The console must outlive both the lambdas and the
 * tasks they start.
 */
#include "app/AppCommands.h"

#include "engine/console/ConsoleError.h"
#include "engine/console/ConsoleLine.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/Screenshot.h"
#include "engine/tasks/Awaitables.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Qub {
namespace {

// Waits for the capture the render phase makes of this frame, then prints what it wrote.
Engine::Task<void> Screenshot(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  std::filesystem::path file = std::filesystem::absolute(args.Get(0, "FILE"));
  // The callback and the wait below each hold a share of this slot, so it stays valid even if the
  // callback runs after the coroutine is gone.
  auto result = std::make_shared<std::optional<Engine::Screenshot::Result>>();
  Engine::Screenshot::Request(file, [result](const Engine::Screenshot::Result& r) { *result = r; });
  // Named, not a temporary: GCC 12 destroys temporaries of a co_await operand twice.
  auto captured = Engine::WaitUntil([result] { return result->has_value(); });
  co_await captured;
  const Engine::Screenshot::Result& shot = **result;
  if (!shot.ok) throw Engine::ConsoleError(shot.error);
  console.Print(Engine::ConsoleLine("screenshot").Add("file", shot.file.string()).Add("width", shot.width).Add("height", shot.height));
}

// Shows, or forces and shows, what the device says of the network.
Engine::Task<void> Network(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 1);
  if (args.Has(0)) {
    const std::string& mode = args.Get(0, "online|offline|auto");
    if (mode == "online") Engine::NetworkReachability::Force(true);
    else if (mode == "offline") Engine::NetworkReachability::Force(false);
    else if (mode == "auto") Engine::NetworkReachability::Force(std::nullopt);
    else throw Engine::ConsoleError("the state must be online, offline or auto, got " + mode);
  }
  // Read after any Force, so the printed line shows the state that now holds.
  const std::optional<bool> forced = Engine::NetworkReachability::Forced();
  console.Print(Engine::ConsoleLine("network")
                    .Add("reachable", Engine::NetworkReachability::IsReachable())
                    .Add("forced", !forced ? "auto" : *forced ? "online" : "offline"));
  // Nothing is awaited here; this statement is what makes the function a coroutine, as its Task
  // return type needs.
  co_return;
}

}  // namespace

void AppCommands::Register(Engine::Console& console) {
  const Engine::Console* c = &console;
  console.Register("screenshot", "screenshot FILE", "writes a PNG of this frame (needs --offscreen or a window)",
                   [c](Engine::ConsoleArgs args) { return Screenshot(*c, std::move(args)); });
  console.Register("network", "network [online|offline|auto]",
                   "what the device says of the network; online or offline force the answer (the no-internet notice), auto "
                   "asks the device again",
                   [c](Engine::ConsoleArgs args) { return Network(*c, std::move(args)); });
}

}  // namespace Qub
