#pragma once
// Runs console commands one after another, each as a task on the Scheduler, so a command may
// wait frames or seconds before the next one starts. Commands submitted as a script stop at the
// first failure: the rest of that script is dropped and the failure handler runs. Commands typed
// by the player go on after a failure. Main thread only.

#include "engine/console/Console.h"
#include "engine/console/ConsoleParser.h"
#include "engine/core/Lifetime.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ConsoleRunner {
public:
  // The console must outlive the runner.
  explicit ConsoleRunner(Console& console);
  ~ConsoleRunner();
  ConsoleRunner(const ConsoleRunner&) = delete;
  ConsoleRunner& operator=(const ConsoleRunner&) = delete;

  // Queues commands behind those already queued; runs at once (up to the first wait) when the
  // runner is idle. With asScript, a failure drops the rest of this batch and calls onFailure.
  void Submit(std::vector<ConsoleCommandLine> commands, bool asScript);
  // Parses the text and queues its commands; a parse error prints an error line (source names
  // the command in it) and counts as a failure of a script.
  void Submit(std::string_view text, std::string_view source, bool asScript);
  // Drops every queued command; the one running finishes. Called by `quit`.
  void Clear();

  // True when no command runs or waits to run.
  bool IsIdle() const { return !running && queue.empty(); }
  // Name of the command running now; empty when none runs.
  const std::string& CurrentCommand() const { return current; }
  // Called after a script's command failed (its error line already printed).
  void SetFailureHandler(std::function<void()> handler) { onFailure = std::move(handler); }

private:
  struct Entry {
    ConsoleCommandLine command;
    bool asScript = false;
    int batch = 0;
  };

  Task<void> Drain();
  // Runs one command; false when it failed.
  Task<bool> RunOne(Entry entry);
  void DropBatch(int batch);

  Console& console;
  std::deque<Entry> queue;
  std::function<void()> onFailure;
  std::string current;
  bool running = false;
  int nextBatch = 0;
  Lifetime lifetime;
};

}  // namespace Engine
