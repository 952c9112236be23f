#include "engine/tasks/Scheduler.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
namespace {

enum class Phase { NextFrame, EndOfFrame };

struct SchedulerState {
  // In start order; finished records are swept after each phase so indices stay valid in it.
  std::vector<std::shared_ptr<detail::TaskRecord>> records;
  // Bumped as each phase begins; a record armed at the current value waits for a later phase.
  std::uint64_t phaseSerial = 0;
  bool inPhase = false;
};

SchedulerState state;

bool OwnerGone(const detail::TaskRecord& record) {
  return !record.owner.IsEmpty() && !record.owner.IsAlive();
}

// Destroying the frame runs the destructors of its locals, which may start or cancel tasks.
void DestroyFrame(detail::TaskRecord& record) {
  record.finished = true;
  record.until = nullptr;
  record.job.reset();
  if (auto frame = std::exchange(record.root, {})) frame.destroy();
}

void LogFailure(const detail::TaskRecord& record, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Task '{}' failed: {}", record.name, e.what()));
  } catch (...) {
    Log::Error(fmt::format("Task '{}' failed: unknown exception", record.name));
  }
}

void Resume(detail::TaskRecord& record) {
  record.wait = detail::WaitKind::None;
  record.until = nullptr;
  record.job.reset();
  record.running = true;
  // Parents and children hand over through `next`, so the stack stays flat however many
  // children a task awaits.
  record.next = record.current;
  while (std::coroutine_handle<> frame = std::exchange(record.next, {})) frame.resume();
  record.running = false;
  if (record.root.done()) {
    if (std::exception_ptr error = record.root.promise().exception) LogFailure(record, error);
    DestroyFrame(record);
  } else if (record.cancelled) {
    DestroyFrame(record);
  }
}

bool IsDue(detail::TaskRecord& record, Phase phase) {
  using detail::WaitKind;
  if (phase == Phase::EndOfFrame) return record.wait == WaitKind::EndOfFrame;
  switch (record.wait) {
    case WaitKind::NextFrame:
      return Time::frameCount() > record.armedFrame;
    case WaitKind::Until:
      try {
        return record.until();
      } catch (...) {
        record.waitError = std::current_exception();
        return true;
      }
    case WaitKind::Delay:
      return Time::time() >= record.due;
    case WaitKind::DelayUnscaled:
      return Time::unscaledTime() >= record.due;
    case WaitKind::Pool:
      return record.job->done.load(std::memory_order_acquire);
    case WaitKind::None:
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void Sweep() {
  std::erase_if(state.records, [](const auto& record) { return record->finished; });
}

void RunPhase(Phase phase) {
  assert(!state.inPhase && "a frame phase run from inside a task");
  const std::uint64_t serial = ++state.phaseSerial;
  state.inPhase = true;
  // Tasks started during the phase are appended; they are armed at `serial` and skipped.
  const std::size_t count = state.records.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TaskRecord> record = state.records[i];
    if (record->finished || record->running) continue;
    if (OwnerGone(*record)) {
      DestroyFrame(*record);
      continue;
    }
    if (record->armedPhase >= serial) continue;
    // Marked running so a predicate that cancels its own task does not free itself mid-call.
    record->running = true;
    const bool due = IsDue(*record, phase);
    record->running = false;
    if (record->cancelled) {
      DestroyFrame(*record);
    } else if (due) {
      Resume(*record);
    }
  }
  state.inPhase = false;
  Sweep();
}

}  // namespace

namespace detail {

void SuspendOn(TaskRecord& record, std::coroutine_handle<> frame, WaitKind kind) {
  record.current = frame;
  record.wait = kind;
  record.armedFrame = Time::frameCount();
  record.armedPhase = state.phaseSerial;
}

}  // namespace detail

TaskHandle Scheduler::Start(Task<void> task, std::string name, LifetimeWatch owner) {
  auto frame = task.Release();
  assert(frame && "starting an empty Task");
  auto record = std::make_shared<detail::TaskRecord>();
  record->name = std::move(name);
  record->owner = std::move(owner);
  record->root = frame;
  record->current = frame;
  record->armedPhase = state.phaseSerial;
  frame.promise().record = record.get();
  state.records.push_back(record);
  if (OwnerGone(*record)) {
    DestroyFrame(*record);
  } else {
    Resume(*record);
  }
  return TaskHandle(record);
}

void Scheduler::RunNextFrame() { RunPhase(Phase::NextFrame); }

void Scheduler::RunEndOfFrame() { RunPhase(Phase::EndOfFrame); }

int Scheduler::ActiveCount() {
  return static_cast<int>(std::count_if(state.records.begin(), state.records.end(),
                                        [](const auto& record) { return !record->finished; }));
}

void Scheduler::Reset() {
  assert(!state.inPhase && "Scheduler::Reset from inside a task");
  // Destructors of destroyed frames may start new tasks; those go too.
  while (!state.records.empty()) {
    std::vector<std::shared_ptr<detail::TaskRecord>> records;
    records.swap(state.records);
    for (const auto& record : records) DestroyFrame(*record);
  }
  state = SchedulerState{};
}

void Scheduler::Cancel(detail::TaskRecord& record) {
  if (record.finished) return;
  if (record.running) {
    record.cancelled = true;
  } else {
    DestroyFrame(record);
  }
}

}  // namespace Engine
