#include "game/core/StartupWait.h"

#include <chrono>
#include <thread>

#include "engine/tasks/Scheduler.h"
#include "game/GameTestSupport.h"

namespace Qub {
namespace {

using Testing::GameTest;
using namespace std::chrono_literals;

class StartupWaitTest : public GameTest {};

Engine::Task<void> Record(std::function<bool()> ready, std::chrono::milliseconds limit, int& answer) {
  answer = (co_await StartupWait::Until(std::move(ready), limit)) ? 1 : 0;
}

// A condition that holds ends the wait with true; one that never holds ends it with false once
// the real-time limit has passed, instead of waiting forever.
TEST_F(StartupWaitTest, EndsWhenReadyOrAfterTheLimit) {
  int answer = -1;
  bool ready = false;
  Engine::Scheduler::Start(Record([&] { return ready; }, 10s, answer), "ready");
  RunFrames(3);
  EXPECT_EQ(answer, -1);
  ready = true;
  RunUntil([&] { return answer != -1; }, 5);
  EXPECT_EQ(answer, 1);

  answer = -1;
  Engine::Scheduler::Start(Record([] { return false; }, 20ms, answer), "never");
  RunUntil([&] {
    std::this_thread::sleep_for(1ms);
    return answer != -1;
  }, 1000);
  EXPECT_EQ(answer, 0);
}

}  // namespace
}  // namespace Qub
