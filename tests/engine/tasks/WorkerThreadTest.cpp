#include "engine/tasks/WorkerThread.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using namespace std::chrono_literals;

// A hand-over in both directions through the thread's own lock and wake-up: the test thread
// passes numbers in, the body hands their squares back, with no sleep or poll on either side.
TEST(WorkerThreadTest, HandsWorkOverByWakeUpAndStopsWhileWaiting) {
  WorkerThread worker("test-square");
  std::vector<int> inbox, outbox;
  worker.Start([&](WorkerThread& thread) {
    std::unique_lock lock(thread.Mutex());
    while (!thread.StopRequested()) {
      thread.Wait(lock, [&] { return !inbox.empty(); });
      for (const int n : inbox) outbox.push_back(n * n);
      inbox.clear();
      thread.Wake();
    }
  });
  for (int n = 1; n <= 3; ++n) {
    std::unique_lock lock(worker.Mutex());
    inbox.push_back(n);
    worker.Wake();
    // The test thread waits on the same variable; a stop is never asked for here.
    worker.Wait(lock, [&] { return outbox.size() == static_cast<size_t>(n); });
  }
  EXPECT_EQ(outbox, (std::vector<int>{1, 4, 9}));
  EXPECT_TRUE(worker.IsRunning());
  worker.Stop();  // the body waits for work that never comes: the stop must wake it
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_TRUE(worker.StopRequested());
}

// A long sleep ends at the stop; the thread can be started again afterwards, under its name.
TEST(WorkerThreadTest, StopCutsASleepShortAndTheThreadRestartsUnderItsName) {
  WorkerThread worker("qub-a-long-thread-name");
  for (int run = 0; run < 2; ++run) {
    std::string seenName;
    bool slept = true;
    worker.Start([&](WorkerThread& thread) {
      std::array<char, 32> name{};
      pthread_getname_np(pthread_self(), name.data(), name.size());
      seenName = name.data();
      slept = thread.SleepFor(1h);
    });
    worker.Stop();
    EXPECT_FALSE(slept) << "run " << run;
    EXPECT_EQ(seenName, "qub-a-long-thre") << "Linux keeps 15 characters";
  }
}

TEST(WorkerThreadTest, AnExceptionEndsTheBodyAndIsLogged) {
  LogCapture log;
  WorkerThread worker("test-throw");
  worker.Start([](WorkerThread&) { throw std::runtime_error("broken input"); });
  worker.Stop();
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(log.Count("thread \"test-throw\" ended by an exception: broken input"), 1);
}

}  // namespace
}  // namespace Engine
