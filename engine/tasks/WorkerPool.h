#pragma once
// The process-wide worker pool (oneTBB). Jobs are self-contained: they own copies of their
// input and never touch scene objects; results go back to the main thread by the caller's
// own hand-back (a task's RunOnPool does it for tasks). In serial mode (command line
// `--serial`) jobs run inline on the calling thread, for debugging and profiling.

#include <functional>

namespace Engine {

class WorkerPool {
public:
  // Queues a job for a worker (or runs it now, in serial mode). An exception escaping the job
  // is logged. Any thread.
  static void Submit(std::function<void()> job);
  // Blocks until every submitted job has finished; call before freeing what jobs use
  // (shutdown, tests). Main thread.
  static void WaitIdle();
  // Switches serial mode; jobs already queued still run on workers. Main thread.
  static void SetSerial(bool serial);
  // True in serial mode. Any thread.
  static bool IsSerial();
};

}  // namespace Engine
