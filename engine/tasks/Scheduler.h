#pragma once
// The scheduler of coroutine tasks: process-wide module state, driven by the frame loop.
// A root task started here runs at once until its first wait; the frame loop then resumes it
// in RunNextFrame or RunEndOfFrame (see Awaitables.h for which wait resumes where). Within one
// phase tasks resume in the order they were started, each at most once: a task that waits
// again while being resumed is resumed in a later phase.
// A root with an owner is destroyed, never resumed, as soon as a phase finds its owner gone.
// An exception escaping a root is logged with the task's name; the other tasks go on.
// Everything here is main thread only (pool jobs hand back through their own flag).

#include "engine/core/Lifetime.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <string>

namespace Engine {

class Scheduler {
public:
  // Takes ownership of the task and runs it until its first wait. With a non-empty owner the
  // task stops when the owner ends (an owner already gone means it never runs).
  static TaskHandle Start(Task<void> task, std::string name, LifetimeWatch owner = {});
  // Frame phase after Update: resumes next-frame waits, wait-until predicates that hold, due
  // delays and finished pool jobs. Call after Time::BeginFrame.
  static void RunNextFrame();
  // Frame phase after rendering: resumes end-of-frame waits.
  static void RunEndOfFrame();
  // Root tasks that have not finished yet.
  static int ActiveCount();
  // Destroys every task (tests, shutdown). Not from inside a task.
  static void Reset();

private:
  friend class TaskHandle;
  static void Cancel(detail::TaskRecord& record);
};

}  // namespace Engine
