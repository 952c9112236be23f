#pragma once
// A pipeline of asynchronous steps run one after the other as a single scheduler task: each
// step is logged as it starts, a failing step is logged and skipped, and Progress follows the
// run from 0 to 1. A pipeline runs once; the game uses one per load of the game scene.
// Main thread only: steps run until their first wait and are resumed by the frame loop, and
// Progress notifies synchronously inside the run.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "kit/Common/BindableValue.h"

namespace Lumo {

class Produce {
public:
  // One step of the pipeline.
  class IProcess {
  public:
    virtual ~IProcess() = default;
    // Starts the step; the task completes when the step is done and throws when it fails.
    virtual Engine::Task<void> Process() = 0;
    // The step's text in the log lines: its type name unless a step says otherwise.
    virtual std::string Name() const;
  };

  Produce() = default;
  // Stops a run still in progress (its current step's task is destroyed with it).
  ~Produce();
  Produce(const Produce&) = delete;
  Produce& operator=(const Produce&) = delete;

  // Appends a step; the pipeline owns it. Allowed during a run: a step appended before the run
  // has passed its position is run.
  void AddProcess(std::unique_ptr<IProcess> process);
  template <class P>
  requires std::is_base_of_v<IProcess, std::remove_cvref_t<P>>
  void AddProcess(P&& process) {
    AddProcess(std::make_unique<std::remove_cvref_t<P>>(std::forward<P>(process)));
  }

  // Starts the run as a scheduler task and returns once it first waits (an empty pipeline or
  // one whose steps never wait has finished by then). Only the first call runs; later calls,
  // also after the run ended, do nothing. completedReset empties the steps after the run.
  void Run(bool completedReset);

  // Set when the run starts, never cleared.
  bool IsRunning() const { return isRunning; }
  // Index of the step being run (the step count once finished).
  int CurIndex() const { return static_cast<int>(curIndex); }
  int ProcessCount() const { return static_cast<int>(processes.size()); }

  // 0 at creation, curIndex / count as each step starts, 1 at the end; equal values do not
  // notify. Bind with RegistBindAction.
  BindableValue<float> Progress{0.0f, true};

private:
  Engine::Task<void> RunProcesses(bool completedReset);

  std::vector<std::unique_ptr<IProcess>> processes;
  bool isRunning = false;
  std::size_t curIndex = 0;
  Engine::TaskHandle run;
};

}  // namespace Lumo
