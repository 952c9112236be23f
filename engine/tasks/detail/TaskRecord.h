#pragma once
// What the scheduler keeps for one root task: its frame, what it waits for and its owner.
// Awaitables fill in the wait through SuspendOn; only the scheduler resumes or destroys.

#include "engine/core/Lifetime.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Engine::detail {

template <typename T>
class TaskPromise;

enum class WaitKind { None, NextFrame, Until, Delay, DelayUnscaled, EndOfFrame, Pool };

// Shared by a pool job and the task awaiting it, so either may go first.
struct PoolJobState {
  virtual ~PoolJobState() = default;
  std::atomic<bool> done{false};
  std::exception_ptr error;
};

struct TaskRecord {
  std::string name;
  LifetimeWatch owner;
  std::coroutine_handle<TaskPromise<void>> root;  // owned; empty once finished
  std::coroutine_handle<> current;               // innermost frame, resumed next
  std::coroutine_handle<> next;                  // frame the driver loop runs next
  WaitKind wait = WaitKind::None;
  std::function<bool()> until;
  double due = 0;
  std::shared_ptr<PoolJobState> job;
  std::exception_ptr waitError;  // thrown by a wait-until predicate, rethrown in the task
  std::int64_t armedFrame = 0;
  std::uint64_t armedPhase = 0;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

// Records that `frame` (a coroutine of this record's tree) now waits as the record says.
// Main thread, from an awaitable's await_suspend.
void SuspendOn(TaskRecord& record, std::coroutine_handle<> frame, WaitKind kind);

}  // namespace Engine::detail
