/*
 * Polls ready() against a steady-clock deadline; the condition is asked before the clock, so one
 * that holds on the last check still returns true.
 */
#include "game/core/StartupWait.h"

#include "engine/tasks/Awaitables.h"

namespace Qub {

Engine::Task<bool> StartupWait::Until(std::function<bool()> ready, std::chrono::steady_clock::duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool held = false;
  auto waited = Engine::WaitUntil([&] {
    held = ready();
    return held || std::chrono::steady_clock::now() >= deadline;
  });
  co_await waited;
  co_return held;
}

}  // namespace Qub
