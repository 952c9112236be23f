#pragma once
// The waits of the start-up steps. No step waits forever: a condition that has not held after
// a generous time of real time (a start takes a second or two, and several on a slow, busy
// machine) will not hold, so the step logs why and start-up goes on or shows the failure.
// Real time, not game time: headless frames run faster than real time, and the work waited
// for (loading, generating) runs in real time on other threads.

#include <chrono>
#include <functional>

#include "engine/tasks/Task.h"

namespace Qub {

class StartupWait {
public:
  static constexpr std::chrono::seconds Limit{60};

  // Waits, checking once per frame, until ready() holds (true) or `limit` of real time has
  // passed (false). Main thread.
  static Engine::Task<bool> Until(std::function<bool()> ready,
                                  std::chrono::steady_clock::duration limit = Limit);
};

}  // namespace Qub
