#include "engine/tasks/WorkerPool.h"

#include "engine/log/Log.h"

#include <fmt/format.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>

namespace Engine {
namespace {

// Jobs wait in a locked queue and each TBB task runs the oldest one. The lock is the hand-over
// the thread sanitizer can see (TBB's own is invisible to it), and the TBB tasks carry nothing.
// Tasks are enqueued rather than spawned so they run on workers even while the main thread
// never joins the arena (and even on a single core, where TBB adds a worker for them).
struct Pool {
  tbb::task_arena arena;
  tbb::task_group group;
  std::mutex lock;
  std::deque<std::function<void()>> jobs;
  ~Pool() {
    arena.execute([this] { group.wait(); });
    // The last job's pop happened under the lock: taking it orders the queue's destruction after
    // that pop where the thread sanitizer can see it.
    std::lock_guard last(lock);
  }
};

std::atomic<bool> serialMode{false};

Pool& GetPool() {
  static Pool pool;
  return pool;
}

void RunGuarded(const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Pool job failed: {}", e.what()));
  } catch (...) {
    Log::Error("Pool job failed: unknown exception");
  }
}

void RunOldest(Pool& pool) {
  std::function<void()> job;
  {
    std::lock_guard guard(pool.lock);
    job = std::move(pool.jobs.front());
    pool.jobs.pop_front();
  }
  RunGuarded(job);
  job = nullptr;  // the job's captures go on this thread, before WaitIdle can return
  // Taking the lock again orders everything the job did before WaitIdle's own lock.
  std::lock_guard guard(pool.lock);
}

}  // namespace

void WorkerPool::Submit(std::function<void()> job) {
  if (IsSerial()) {
    RunGuarded(job);
    return;
  }
  Pool& pool = GetPool();
  {
    std::lock_guard guard(pool.lock);
    pool.jobs.push_back(std::move(job));
  }
  // The TBB task carries nothing: what it needs it takes from the queue under the lock.
  pool.arena.enqueue(pool.group.defer([] { RunOldest(GetPool()); }));
}

void WorkerPool::WaitIdle() {
  Pool& pool = GetPool();
  pool.arena.execute([&pool] { pool.group.wait(); });
  std::lock_guard guard(pool.lock);
}

void WorkerPool::SetSerial(bool serial) { serialMode.store(serial, std::memory_order_relaxed); }

bool WorkerPool::IsSerial() { return serialMode.load(std::memory_order_relaxed); }

}  // namespace Engine

#if defined(__SANITIZE_THREAD__)
// libtbb is not built with the thread sanitizer, so it cannot see TBB hand a task object from
// the thread that made it to the worker that runs and frees it, nor its own locking. Exempt
// are only frames of that task object and the library's own calls; a race inside a job still
// shows (checked by hand with a deliberate one). Mesa's software rasteriser is not built with
// it either, and its own worker threads' locking shows as races in every GL test.
// These are the process's only suppressions; they live here because every program links this.
extern "C" const char* __tsan_default_suppressions() {
  return "race:tbb::detail::d2::task_handle_task\n"
         "called_from_lib:libtbb.so.12\n"
         "race:swrast_dri.so\n";
}
#endif
