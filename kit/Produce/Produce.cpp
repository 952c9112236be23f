/*
 * Runs queued steps in order inside one coroutine, with curIndex as the position that both the
 * loop and the progress value depend on. Run sets its flag before starting the task, so a step
 * that calls Run again has no effect. A step's exception becomes an error text, and the loop moves
 * on.
 */
#include "kit/Produce/Produce.h"

#include <fmt/format.h>

#include <exception>
#include <optional>
#include <typeinfo>

#include "engine/tasks/Scheduler.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/TypeName.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ProduceLog = Lumo::GameLog("Produce");
constexpr auto ProgressErrorLog = Lumo::GameLog("Progress Error");

}  // namespace

namespace Lumo {

std::string Produce::IProcess::Name() const {
  return DemangledName(typeid(*this));
}

Produce::~Produce() {
  // RunProcesses uses this object's members, so it must not be resumed after they are gone.
  run.Cancel();
}

void Produce::AddProcess(std::unique_ptr<IProcess> process) {
  if (!process) {
    ProduceLog.Error("AddProcess got no process; it is ignored");
    return;
  }
  processes.push_back(std::move(process));
}

void Produce::Run(bool completedReset) {
  if (isRunning) return;
  isRunning = true;
  run = Engine::Scheduler::Start(RunProcesses(completedReset), "Produce");
}

Engine::Task<void> Produce::RunProcesses(bool completedReset) {
  // The count is read anew before every step, so steps added during the run are picked up.
  while (curIndex < processes.size()) {
    // Four steps give 0, 0.25, 0.5 and 0.75. The value can fall when steps are added: 1 of 2 is
    // 0.5, but 2 of 5 is 0.4.
    Progress.SetValue(static_cast<float>(curIndex) / static_cast<float>(processes.size()));
    // The step object stays put even if the list grows while it runs.
    IProcess& process = *processes[curIndex];
    const std::string name = process.Name();
    Utilities::Log(fmt::format("{0}: Start Process {1}", curIndex, name));
    std::optional<std::string> error;
    try {
      Engine::Task<void> step = process.Process();
      if (step.IsValid()) {
        co_await std::move(step);
      } else {
        error = "the process returned no task";
      }
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "unknown error";
    }
    if (error) ProgressErrorLog.Error(fmt::format("{0}\n{1}", name, *error));
    ++curIndex;
  }
  Progress.SetValue(1.0f);
  if (completedReset) processes.clear();
}

}  // namespace Lumo
