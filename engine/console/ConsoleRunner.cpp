/*
 * Runs queued commands one at a time from a single coroutine. Submit tags its commands with a
 * batch number, queues them and starts Drain unless it is already running. Drain awaits RunOne for
 * the front entry and, when a script's command fails, drops the rest of that batch and calls the
 * failure handler. RunOne turns exceptions into a printed error and false, so the drain goes on.
 */
#include "engine/console/ConsoleRunner.h"

#include "engine/console/ConsoleError.h"
#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"

#include <fmt/format.h>

#include <exception>

namespace Engine {

ConsoleRunner::ConsoleRunner(Console& c) : console(c) {}

// The drain task watches our lifetime, so the scheduler drops it instead of resuming it.
ConsoleRunner::~ConsoleRunner() { lifetime.End(); }

void ConsoleRunner::Submit(std::vector<ConsoleCommandLine> commands, bool asScript) {
  int batch = nextBatch++;
  for (auto& command : commands) queue.push_back({std::move(command), asScript, batch});
  // A running drain picks up the new entries by itself. The flag is set before Start, since the
  // drain may run at once and finish inside that call, clearing it again.
  if (!running && !queue.empty()) {
    running = true;
    Scheduler::Start(Drain(), "console", lifetime.Watch());
  }
}

void ConsoleRunner::Submit(std::string_view text, std::string_view source, bool asScript) {
  auto parsed = ConsoleParser::Parse(text);
  if (!parsed.Ok()) {
    console.PrintError(source, fmt::format("{} at line {}", parsed.error, parsed.errorLine));
    if (asScript && onFailure) onFailure();
    return;
  }
  Submit(std::move(parsed.commands), asScript);
}

// The running command has already left the queue, so it is not affected.
void ConsoleRunner::Clear() { queue.clear(); }

void ConsoleRunner::DropBatch(int batch) {
  std::erase_if(queue, [batch](const Entry& e) { return e.batch == batch; });
}

// GCC 12 destroys temporaries of a co_await operand twice, so what is awaited is named first.
Task<void> ConsoleRunner::Drain() {
  while (!queue.empty()) {
    // Taken off the queue before it runs, since the command may itself submit more or clear the
    // queue.
    Entry entry = std::move(queue.front());
    queue.pop_front();
    current = entry.command.words.front();
    Task<bool> one = RunOne(entry);
    bool ok = co_await std::move(one);
    current.clear();
    if (!ok && entry.asScript) {
      // Other batches stay queued, including those submitted after this one.
      DropBatch(entry.batch);
      if (onFailure) onFailure();
    }
  }
  running = false;
}

Task<bool> ConsoleRunner::RunOne(Entry entry) {
  const std::string& name = entry.command.words.front();
  const Console::Command* command = console.Find(name);
  if (!command) {
    console.PrintError(name, "unknown command");
    co_return false;
  }
  // Our own copy: the body's captures must outlive its waits even if the command is removed.
  Console::Handler run = command->run;
  // Handlers get the words without the name: wait frames 3 passes frames and 3.
  std::vector<std::string> words(entry.command.words.begin() + 1, entry.command.words.end());
  std::string reason;
  try {
    Task<void> body = run(ConsoleArgs(std::move(words), command->usage));
    co_await std::move(body);
    co_return true;
  } catch (const ConsoleError& e) {
    // An expected failure, so it is printed but not logged, unlike the other exceptions below.
    reason = e.what();
  } catch (const std::exception& e) {
    reason = e.what();
    Log::Error(fmt::format("console: command \"{}\" failed: {}", name, reason));
  } catch (...) {
    reason = "failed with an unknown error";
    Log::Error(fmt::format("console: command \"{}\" {}", name, reason));
  }
  console.PrintError(name, reason);
  co_return false;
}

}  // namespace Engine
