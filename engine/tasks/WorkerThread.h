#pragma once
// A long-lived background thread of its own (the chunk planner, the terrain generator, the world
// saver), as opposed to the pool's short jobs. Every such thread starts, waits, wakes and stops
// the same way: the body runs once on the new thread and loops until StopRequested(); it waits
// only through Wait/WaitUntil/SleepFor, which return as soon as a stop is requested or another
// thread calls Wake, so nothing polls a flag.
//
// State that the body's wait conditions read is guarded by Mutex(): a thread that changes it
// takes the mutex, changes it, lets go and calls Wake. The name is shown to debuggers (at most
// 15 characters are kept).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

class WorkerThread {
public:
  using Clock = std::chrono::steady_clock;

  // A thread that is not started yet.
  explicit WorkerThread(std::string name);
  // Stops and joins the thread if it runs.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts the thread running body(*this). A thread that ran before is joined first; a running
  // one is a programming error. Not from the thread itself.
  void Start(std::function<void(WorkerThread&)> body);
  // Asks the body to stop, wakes it and waits until it has returned. Idempotent; not from the
  // thread itself.
  void Stop();

  // True once a stop was asked for, until the next Start. Any thread.
  bool StopRequested() const { return stopRequested.load(std::memory_order_acquire); }
  // True from Start until the body has returned. Any thread.
  bool IsRunning() const { return running.load(std::memory_order_acquire); }
  // The name given at construction. Any thread.
  const std::string& Name() const { return name; }

  // The lock guarding what the body's wait conditions read. Any thread.
  std::mutex& Mutex() { return mutex; }
  // Wakes the body if it waits. Any thread; call after changing guarded state.
  void Wake() { wake.notify_all(); }

  // Waits, holding `lock` on Mutex(), until ready() holds or a stop is requested. The thread.
  template <class Ready>
  void Wait(std::unique_lock<std::mutex>& lock, Ready ready) {
    wake.wait(lock, [&] { return StopRequested() || ready(); });
  }
  // Wait with a deadline. The thread.
  template <class Ready>
  void WaitUntil(std::unique_lock<std::mutex>& lock, Clock::time_point deadline, Ready ready) {
    wake.wait_until(lock, deadline, [&] { return StopRequested() || ready(); });
  }
  // Sleeps for `duration` unless a stop comes first; false when a stop was requested. The
  // thread.
  bool SleepFor(Clock::duration duration);

private:
  void Run(std::function<void(WorkerThread&)> body);

  const std::string name;
  std::mutex mutex;
  std::condition_variable wake;
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> running{false};
  std::thread thread;
};

}  // namespace Engine
