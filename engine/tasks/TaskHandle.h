#pragma once
// A weak reference to a root task started by Scheduler::Start. Copyable; reads as done once
// the task finished, failed, was cancelled or the scheduler was reset. Main thread only.

#include <memory>

namespace Engine {

namespace detail {
struct TaskRecord;
}

class TaskHandle {
public:
  TaskHandle() = default;

  // True once the task no longer runs (a default-made handle is done).
  bool IsDone() const;
  // Stops the task: its frame (and its children's) is destroyed, locals' destructors run.
  // Inside the task itself this takes effect when it next waits. Harmless when done.
  void Cancel();

private:
  friend class Scheduler;
  explicit TaskHandle(std::weak_ptr<detail::TaskRecord> r) : record(std::move(r)) {}
  std::weak_ptr<detail::TaskRecord> record;
};

}  // namespace Engine
