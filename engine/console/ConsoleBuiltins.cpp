/*
 * Defines the bodies of the built-in commands and registers them on a console. Each registered
 * handler hands its arguments, a console reference and, where needed, copies of the hooks to a
 * coroutine. That body checks its arguments, does its work or waits, and then prints a result
 * line. Failures leave the body as a ConsoleError, thrown by the argument checks or directly, so a
 * failed command prints no result line.
 */
#include "engine/console/ConsoleBuiltins.h"

#include "engine/console/ConsoleError.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

// Seconds rounded to milliseconds, so printed waits read cleanly.
double Millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

ConsoleLine HelpLine(const Console::Command& command) {
  return ConsoleLine("help").Add("command", command.name).AddText("usage", command.usage).AddText("text", command.help);
}

// The bodies are plain functions, not capturing lambdas: a coroutine lambda's captures live in
// the closure, which need not outlive the body's waits. Awaitables that own something are named
// before co_await: GCC 12 destroys temporaries of a co_await operand twice.

Task<void> Help(const Console& console, ConsoleArgs args) {
  args.ExpectCount(0, 1);
  if (args.Has(0)) {
    const Console::Command* command = console.Find(args.Get(0, "COMMAND"));
    if (!command) args.Fail(fmt::format("unknown command \"{}\"", args.Get(0, "COMMAND")));
    console.Print(HelpLine(*command));
    co_return;
  }
  // The count comes last and on its own line, so a script reading the output knows the list is
  // complete: five commands give five command= lines, then count=5.
  const auto commands = console.Commands();
  for (const Console::Command* command : commands) console.Print(HelpLine(*command));
  console.Print(ConsoleLine("help").Add("count", commands.size()));
}

// Join puts one space between words, so unquoted runs of blanks shrink: echo a   b prints text="a
// b". With no words the text is empty and still quoted.
Task<void> Echo(const Console& console, ConsoleArgs args) {
  console.Print(ConsoleLine("echo").AddText("text", args.Join(0)));
  co_return;
}

// The reason start-up cannot complete, or empty.
std::string InitUnavailable(const ConsoleBuiltinHooks& hooks) {
  return hooks.initUnavailable ? hooks.initUnavailable() : std::string();
}

// The hooks and arguments are taken by value so that they live in the coroutine frame. The
// references held below across waits (what, initCompleted, running) point into those copies.
Task<void> Wait(const Console& console, ConsoleBuiltinHooks hooks, ConsoleArgs args) {
  const std::string& what = args.Get(0, "frames|seconds|init|built");
  if (what == "frames") {
    args.ExpectCount(2, 2);
    std::int64_t frames = args.GetInt(1, "N", 0, INT32_MAX);
    // Suspends once per frame, so N = 3 resumes here three times; N = 0 skips the loop and prints
    // at once.
    for (std::int64_t i = 0; i < frames; ++i) co_await NextFrame();
    console.Print(ConsoleLine("wait").Add("frames", frames));
  } else if (what == "seconds") {
    args.ExpectCount(2, 2);
    double seconds = args.GetNumber(1, "S");
    if (seconds < 0) args.Fail(fmt::format("S must not be negative, got {}", args.Get(1, "S")));
    co_await Delay(seconds);
    console.Print(ConsoleLine("wait").Add("seconds", seconds));
  } else if (what == "init") {
    args.ExpectCount(1, 2);
    double timeout = args.Has(1) ? args.GetNumber(1, "TIMEOUT") : ConsoleBuiltins::kDefaultInitTimeout;
    // The default is positive, so a negative value can only come from a given word, and reading
    // word 1 for the message cannot fail.
    if (timeout < 0) args.Fail(fmt::format("TIMEOUT must not be negative, got {}", args.Get(1, "TIMEOUT")));
    const std::function<bool()>& initCompleted = hooks.initCompleted;
    if (!initCompleted) throw ConsoleError("this program has no start-up to wait for");
    // Asked before waiting, so a start-up that cannot complete fails now instead of after the
    // whole time-out.
    if (std::string reason = InitUnavailable(hooks); !reason.empty()) throw ConsoleError(reason);
    // Real seconds: a frozen game (a dialog, a pause) must not hold the timeout back.
    double start = Time::unscaledTime();
    // Checked every frame too: the start-up may be given up while it is awaited.
    auto ready = WaitUntil([&] {
      // Ends on completion, on a start-up given up, or on time-out; a TIMEOUT of 0 is met at the
      // first check. The captured references stay valid because this coroutine's frame lives on
      // while it is suspended.
      return initCompleted() || !InitUnavailable(hooks).empty() || Time::unscaledTime() - start >= timeout;
    });
    co_await ready;
    // The predicate does not say which condition ended the wait, so completion is asked again, and
    // first: a start-up that completes just as the time runs out still counts as a success.
    if (!initCompleted()) {
      std::string reason = InitUnavailable(hooks);
      // An empty reason here means that the time ran out.
      throw ConsoleError(reason.empty() ? fmt::format("start-up not completed after {} s", timeout) : reason);
    }
    // Prints the time really waited, not the limit: 1.23456 s is written as 1.235.
    console.Print(ConsoleLine("wait").Add("init", true).Add("seconds", Millis(Time::unscaledTime() - start)));
  } else if (what == "built") {
    args.ExpectCount(1, 2);
    double timeout = args.Has(1) ? args.GetNumber(1, "TIMEOUT") : ConsoleBuiltins::kDefaultInitTimeout;
    if (timeout < 0) args.Fail(fmt::format("TIMEOUT must not be negative, got {}", args.Get(1, "TIMEOUT")));
    const std::function<int()>& running = hooks.buildsRunning;
    if (!running) throw ConsoleError("this program builds nothing");
    double start = Time::unscaledTime();
    // Same real-time limit as for init, but there is no early way out besides the count reaching
    // 0.
    auto built = WaitUntil([&] { return running() == 0 || Time::unscaledTime() - start >= timeout; });
    co_await built;
    // Read again after the wait, so builds that finish right at the time-out pass, and the message
    // gives the current number.
    if (const int left = running(); left > 0)
      throw ConsoleError(fmt::format("{} builds still running after {} s", left, timeout));
    console.Print(ConsoleLine("wait").Add("built", true).Add("seconds", Millis(Time::unscaledTime() - start)));
  } else {
    args.Fail(fmt::format("unknown wait \"{}\"", what));
  }
}

Task<void> LogCommand(const Console& console, ConsoleArgs args) {
  // The level is required but the text is not: log info alone writes an empty text.
  const std::string& level = args.Get(0, "LEVEL");
  std::string text = args.Join(1);
  // Fail throws from the last branch, so an unknown level reaches neither the log nor the result
  // line below. Both warn and warning are accepted, and the line repeats the one typed.
  if (level == "debug") Log::Debug(text);
  else if (level == "info") Log::Info(text);
  else if (level == "warn" || level == "warning") Log::Warn(text);
  else if (level == "error") Log::Error(text);
  else args.Fail(fmt::format("unknown level \"{}\"", level));
  console.Print(ConsoleLine("log").Add("level", level).AddText("text", text));
  co_return;
}

Task<void> Quit(const Console& console, std::function<void(int)> quit, ConsoleArgs args) {
  args.ExpectCount(0, 1);
  // The range 0 to 255 is what a POSIX exit status can carry, and it makes the narrowing to int
  // lossless.
  int code = args.Has(0) ? static_cast<int>(args.GetInt(0, "CODE", 0, 255)) : 0;
  // Printed before the hook is called, so the line is out before the program starts to end.
  // Without a hook the command does nothing more.
  console.Print(ConsoleLine("quit").Add("code", code));
  if (quit) quit(code);
  co_return;
}

}  // namespace

// The handlers keep a plain pointer to the console, so it must outlive them and any body still
// waiting.
void ConsoleBuiltins::Register(Console& console, ConsoleBuiltinHooks hooks) {
  const Console* c = &console;
  console.Register("help", "help [COMMAND]", "lists the commands and their count, or shows one",
                   [c](ConsoleArgs args) { return Help(*c, std::move(args)); });
  console.Register("echo", "echo TEXT...", "prints the text",
                   [c](ConsoleArgs args) { return Echo(*c, std::move(args)); });
  // The hooks are copied into the handler and again into each call, so a wait under way does not
  // depend on the handler.
  console.Register("wait", "wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]",
                   "waits N frames, S seconds of game time, until start-up completes, or until "
                   "every chunk build has been applied (TIMEOUT real seconds, 120 by default)",
                   [c, hooks](ConsoleArgs args) { return Wait(*c, hooks, std::move(args)); });
  console.Register("log", "log debug|info|warn|error TEXT...", "writes the text to the log",
                   [c](ConsoleArgs args) { return LogCommand(*c, std::move(args)); });
  console.Register("quit", "quit [CODE]", "ends the program with the exit code (0 by default)",
                   [c, quit = hooks.quit](ConsoleArgs args) { return Quit(*c, quit, std::move(args)); });
}

}  // namespace Engine
