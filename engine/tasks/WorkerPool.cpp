#include "engine/tasks/WorkerPool.h"

#include "engine/log/Log.h"

#include <fmt/format.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <exception>

namespace Engine {
namespace {

// Jobs are enqueued rather than spawned so they run on workers even while the main thread
// never joins the arena (and even on a single core, where TBB adds a worker for them).
struct Pool {
  tbb::task_arena arena;
  tbb::task_group group;
  ~Pool() {
    arena.execute([this] { group.wait(); });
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

}  // namespace

void WorkerPool::Submit(std::function<void()> job) {
  if (IsSerial()) {
    RunGuarded(job);
    return;
  }
  Pool& pool = GetPool();
  pool.arena.enqueue(pool.group.defer([job = std::move(job)] { RunGuarded(job); }));
}

void WorkerPool::WaitIdle() {
  Pool& pool = GetPool();
  pool.arena.execute([&pool] { pool.group.wait(); });
}

void WorkerPool::SetSerial(bool serial) { serialMode.store(serial, std::memory_order_relaxed); }

bool WorkerPool::IsSerial() { return serialMode.load(std::memory_order_relaxed); }

}  // namespace Engine
