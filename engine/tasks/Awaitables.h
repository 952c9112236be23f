#pragma once
// What a task can wait for. Each is used as `co_await NextFrame();` inside a Task; the
// scheduler resumes the task on the main thread in the frame phase named below.
//   NextFrame        RunNextFrame of the next frame
//   WaitUntil(pred)  the first RunNextFrame in which pred() holds (checked once per frame)
//   Delay(s)         the first RunNextFrame once Time::time() has advanced by s (scaled)
//   DelayUnscaled(s) the same in Time::unscaledTime()
//   EndOfFrame       RunEndOfFrame of this frame (the next one when already inside it)
//   RunOnPool(fn)    fn runs on the worker pool; the task resumes in the RunNextFrame after
//                    it finished, with fn's result or its exception

#include "engine/core/Time.h"
#include "engine/tasks/WorkerPool.h"
#include "engine/tasks/detail/TaskRecord.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {
namespace detail {

template <typename Promise>
TaskRecord& RecordOf(std::coroutine_handle<Promise> frame) {
  assert(frame.promise().record && "a wait outside a task started by the scheduler");
  return *frame.promise().record;
}

class SimpleWait {
public:
  explicit SimpleWait(WaitKind k) : kind(k) {}
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    SuspendOn(RecordOf(frame), frame, kind);
  }
  void await_resume() const noexcept {}

private:
  WaitKind kind;
};

class DelayWait {
public:
  DelayWait(double s, bool u) : seconds(s), unscaled(u) {}
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    TaskRecord& record = RecordOf(frame);
    record.due = (unscaled ? Time::unscaledTime() : Time::time()) + seconds;
    SuspendOn(record, frame, unscaled ? WaitKind::DelayUnscaled : WaitKind::Delay);
  }
  void await_resume() const noexcept {}

private:
  double seconds;
  bool unscaled;
};

class UntilWait {
public:
  explicit UntilWait(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    record = &RecordOf(frame);
    record->until = std::move(predicate);
    SuspendOn(*record, frame, WaitKind::Until);
  }
  void await_resume() const {
    if (record->waitError) std::rethrow_exception(std::exchange(record->waitError, {}));
  }

private:
  std::function<bool()> predicate;
  TaskRecord* record = nullptr;
};

template <typename R, typename F>
struct PoolJob : PoolJobState {
  explicit PoolJob(F&& f) : fn(std::move(f)) {}
  void Run() {
    try {
      if constexpr (std::is_void_v<R>) {
        fn();
      } else {
        result.emplace(fn());
      }
    } catch (...) {
      error = std::current_exception();
    }
    done.store(true, std::memory_order_release);
  }
  F fn;
  std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> result;
};

template <typename R, typename F>
class PoolWait {
public:
  explicit PoolWait(F&& f) : job(std::make_shared<PoolJob<R, F>>(std::move(f))) {}
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    TaskRecord& record = RecordOf(frame);
    record.job = job;
    SuspendOn(record, frame, WaitKind::Pool);
    // The job keeps its own reference: the task may be destroyed before the job ends.
    WorkerPool::Submit([j = job] { j->Run(); });
  }
  R await_resume() {
    if (job->error) std::rethrow_exception(job->error);
    if constexpr (!std::is_void_v<R>) return std::move(*job->result);
  }

private:
  std::shared_ptr<PoolJob<R, F>> job;
};

}  // namespace detail

// Resumes in the next frame's RunNextFrame.
inline detail::SimpleWait NextFrame() { return detail::SimpleWait(detail::WaitKind::NextFrame); }

// Resumes in this frame's RunEndOfFrame (the next frame's when called inside it).
inline detail::SimpleWait EndOfFrame() { return detail::SimpleWait(detail::WaitKind::EndOfFrame); }

// Resumes once the predicate holds; it is called on the main thread once per frame, never
// after the task's owner is gone. An exception from it is rethrown in the task.
inline detail::UntilWait WaitUntil(std::function<bool()> predicate) {
  return detail::UntilWait(std::move(predicate));
}

// Resumes once scaled game time has advanced by the given seconds (never while time scale is 0).
inline detail::DelayWait Delay(double seconds) { return detail::DelayWait(seconds, false); }

// Resumes once unscaled time has advanced by the given seconds.
inline detail::DelayWait DelayUnscaled(double seconds) { return detail::DelayWait(seconds, true); }

// Runs fn on the worker pool and yields its result (or rethrows its exception) on the main
// thread. fn must be self-contained: it owns copies of its input and touches no scene object.
// A lambda capturing non-trivial values must be a named variable (see Task.h: GCC 12).
template <typename F>
auto RunOnPool(F fn) {
  using R = std::invoke_result_t<F&>;
  return detail::PoolWait<R, F>(std::move(fn));
}

}  // namespace Engine
