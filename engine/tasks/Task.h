#pragma once
// Task<T>: a lazily started coroutine. It runs when the scheduler starts it as a root
// (Scheduler::Start) or when another task awaits it as a child; `co_await std::move(task)`
// yields the child's result or rethrows its exception. Control passes between parent and
// child through the root's driver loop (each side suspends and names the frame to run next)
// rather than by nested resume calls: symmetric transfer would only stay flat where the
// compiler emits tail calls, which GCC does not at -O0 or under the sanitizers.
// A Task owns its frame: destroying it destroys the frame and, through the frame's locals,
// every child it is awaiting. Main thread only.
// A lambda coroutine keeps its captures in the lambda object, not in the frame: a lambda
// started as a task must outlive it, or take its inputs as parameters instead.
// GCC 12 destroys twice an aggregate temporary made inside a co_await expression (a lambda
// capturing a string, vector or shared_ptr counts): name such a value first, then await,
// e.g. `auto job = [cells] { ... }; co_await RunOnPool(std::move(job));`.
//
// Including this header also brings the awaitables (NextFrame, WaitUntil, Delay, ...).

#include "engine/tasks/detail/TaskRecord.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename T = void>
class Task;
class Scheduler;

namespace detail {

class TaskPromiseBase {
public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) noexcept {
      TaskPromiseBase& promise = frame.promise();
      if (promise.continuation) promise.record->next = promise.continuation;
    }
    void await_resume() const noexcept {}
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  std::coroutine_handle<> continuation;  // the awaiting parent; empty for a root
  std::exception_ptr exception;
  TaskRecord* record = nullptr;          // the root this frame runs under
};

template <typename T>
class TaskPromise : public TaskPromiseBase {
  static_assert(!std::is_reference_v<T>, "a Task yields a value; return a pointer instead");

public:
  Task<T> get_return_object() noexcept;
  template <typename U>
  void return_value(U&& result) {
    value.emplace(std::forward<U>(result));
  }
  T TakeResult() {
    if (exception) std::rethrow_exception(exception);
    return std::move(*value);
  }

private:
  std::optional<T> value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
  Task<void> get_return_object() noexcept;
  void return_void() const noexcept {}
  void TakeResult() const {
    if (exception) std::rethrow_exception(exception);
  }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  Task(Task&& other) noexcept : frame(std::exchange(other.frame, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      frame = std::exchange(other.frame, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  // True while this Task holds a frame (false when default-made or moved from).
  bool IsValid() const { return static_cast<bool>(frame); }

  // Runs the task as a child of the awaiting task; yields its result or rethrows.
  auto operator co_await() && noexcept { return Awaiter{frame}; }

private:
  friend class Scheduler;
  friend class detail::TaskPromise<T>;
  explicit Task(std::coroutine_handle<promise_type> f) : frame(f) {}

  struct Awaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept {
      assert(child && "awaiting an empty Task");
      return child.done();
    }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> parent) noexcept {
      detail::TaskRecord* record = parent.promise().record;
      assert(record && "awaiting a Task outside a task started by the scheduler");
      child.promise().continuation = parent;
      child.promise().record = record;
      record->next = child;
    }
    T await_resume() { return child.promise().TakeResult(); }
  };

  // Hands the frame to the scheduler, which owns it from then on.
  std::coroutine_handle<promise_type> Release() noexcept { return std::exchange(frame, {}); }
  void Destroy() {
    if (frame) std::exchange(frame, {}).destroy();
  }

  std::coroutine_handle<promise_type> frame;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail
}  // namespace Engine

#include "engine/tasks/Awaitables.h"
