/*
 * Runs one caller-supplied body on its own thread and ends it by agreement, not by force. Start
 * launches Run, which calls the body once; Stop raises the stop flag, wakes the body and joins.
 * The flag is changed under the mutex that the waits use, and Run clears the running flag last,
 * after an exception too if it derives from std::exception.
 */
#include "engine/tasks/WorkerThread.h"

#include <pthread.h>

#include <cassert>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag WorkerThreadLog("WorkerThread");

}  // namespace

namespace Engine {

WorkerThread::WorkerThread(std::string threadName) : name(std::move(threadName)) {}

WorkerThread::~WorkerThread() { Stop(); }

void WorkerThread::Start(std::function<void(WorkerThread&)> body) {
  assert(!IsRunning() && "WorkerThread::Start while the thread runs");
  // A body that returned by itself leaves the thread joinable, and assigning over a joinable
  // std::thread would terminate the process.
  if (thread.joinable()) thread.join();
  {
    std::lock_guard lock(mutex);
    stopRequested.store(false, std::memory_order_release);
  }
  // Set before the thread exists, so a very short body cannot clear it first and leave it stuck at
  // true.
  running.store(true, std::memory_order_release);
  thread = std::thread(&WorkerThread::Run, this, std::move(body));
}

void WorkerThread::Stop() {
  {
    // Under the mutex, so a body between testing its condition and waiting cannot miss it.
    std::lock_guard lock(mutex);
    stopRequested.store(true, std::memory_order_release);
  }
  wake.notify_all();
  if (thread.joinable()) thread.join();
}

bool WorkerThread::SleepFor(Clock::duration duration) {
  std::unique_lock lock(mutex);
  // The condition is never ready, so a plain Wake does not shorten the sleep; the deadline or a
  // stop ends it.
  WaitUntil(lock, Clock::now() + duration, [] { return false; });
  return !StopRequested();
}

void WorkerThread::Run(std::function<void(WorkerThread&)> body) {
  // Linux keeps 15 characters of a thread name.
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
  try {
    body(*this);
  } catch (const std::exception& error) {
    WorkerThreadLog.Error(
        fmt::format("thread \"{}\" ended by an exception: {}", name, error.what()));
  }
  running.store(false, std::memory_order_release);
}

}  // namespace Engine
