/*
 * Checks how work moves from a coroutine to the worker pool and back. SquareOnPool awaits a job,
 * and the job's result or exception comes back at the co_await, but the task goes on only when a
 * frame is run on the main thread. The fixture runs its test in parallel and in serial mode, where
 * the job runs inline. The scheduler, the clock and the pool mode are global, so tests put back
 * what they change.
 */
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace Engine {
namespace {

// Written by the job (jobThread) and by the resumed task (the rest). Both hold a reference, so it
// must outlive the task; a resumedFrame of -1 means not resumed yet.
struct PoolResult {
  std::thread::id jobThread;
  std::thread::id resumedThread;
  std::optional<int> value;
  std::string error;
  std::int64_t resumedFrame = -1;
  bool done = false;
};

// The pool task under test, with its inputs as parameters so the frame owns them.
Task<> SquareOnPool(PoolResult& out, int input, bool fail) {
  try {
    // On a throw the assignment is skipped, so value stays empty and error is filled instead.
    out.value = co_await RunOnPool([&out, input, fail] {
      out.jobThread = std::this_thread::get_id();
      if (fail) throw std::runtime_error("job failed");
      return input * input;
    });
  } catch (const std::runtime_error& e) {
    out.error = e.what();
  }
  out.resumedThread = std::this_thread::get_id();
  out.resumedFrame = Time::frameCount();
  out.done = true;
}

class RunOnPoolTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    Time::Reset();
    Scheduler::Reset();
    WorkerPool::SetSerial(GetParam());
  }
  void TearDown() override {
    // Wait first, so that no job is still running when the mode and the scheduler are reset.
    WorkerPool::WaitIdle();
    WorkerPool::SetSerial(false);
    Scheduler::Reset();
    Time::Reset();
  }
  static void Frame() {
    Time::BeginFrame(1.0f / 60.0f);
    Scheduler::RunNextFrame();
    Scheduler::RunEndOfFrame();
  }
  // Runs frames until the task is done or ten seconds pass (the pool may be slow under TSan).
  static void FramesUntil(const PoolResult& result) {
    // Parallel jobs end at an unknown time, so frames are repeated up to a deadline; the short
    // sleep leaves the processor to the workers.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result.done && std::chrono::steady_clock::now() < limit) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(result.done) << "the pool task did not end within ten seconds";
  }
};

TEST_P(RunOnPoolTest, HandsTheResultOrExceptionBackOnTheMainThread) {
  const bool serial = GetParam();
  const std::thread::id mainThread = std::this_thread::get_id();
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing job" : "good job");
    PoolResult result;
    Scheduler::Start(SquareOnPool(result, 7, fail), "pool");
    EXPECT_FALSE(result.done);  // never resumed inside the await, even when run inline
    FramesUntil(result);
    // The ASSERT inside FramesUntil only leaves that helper, so it is repeated here to stop the
    // test.
    ASSERT_TRUE(result.done);
    EXPECT_EQ(result.resumedThread, mainThread);
    // Serial jobs must run on the main thread and parallel ones must not: one comparison covers
    // both modes.
    EXPECT_EQ(result.jobThread == mainThread, serial);
    EXPECT_GE(result.resumedFrame, 1);
    if (fail) {
      EXPECT_FALSE(result.value.has_value());
      EXPECT_EQ(result.error, "job failed");
    } else {
      EXPECT_EQ(result.value, 49);
      EXPECT_EQ(result.error, "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RunOnPoolTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Serial" : "Parallel"; });

// The job shares `release` with the test, so a reference count off by one shows up as a
// use after free under the sanitizers.
Task<> WaitForBlockedJob(std::shared_ptr<std::atomic<bool>> release, bool& resumed) {
  auto job = [release] {
    while (!release->load()) std::this_thread::yield();
  };
  // Moved, so the lambda here keeps no reference of its own to release.
  co_await RunOnPool(std::move(job));
  resumed = true;
}

// Has no fixture, so it resets the globals itself and turns serial mode off again for later tests.
TEST(RunOnPool, SerialJobRunsAtTheAwaitAndResumesInTheNextFramePhase) {
  Time::Reset();
  Scheduler::Reset();
  WorkerPool::SetSerial(true);
  PoolResult result;
  Scheduler::Start(SquareOnPool(result, 3, false), "serial");
  EXPECT_EQ(result.jobThread, std::this_thread::get_id());
  EXPECT_FALSE(result.done);
  Time::BeginFrame(1.0f / 60.0f);
  Scheduler::RunNextFrame();
  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.value, 9);
  WorkerPool::SetSerial(false);
  Scheduler::Reset();
}

TEST(RunOnPool, TaskCancelledWhileItsJobRunsIsNeverResumed) {
  Time::Reset();
  Scheduler::Reset();
  auto release = std::make_shared<std::atomic<bool>>(false);
  bool resumed = false;
  // Needs parallel mode: run inline, the job would spin inside Start and the store below would
  // never be reached.
  TaskHandle handle = Scheduler::Start(WaitForBlockedJob(release, resumed), "blocked");
  handle.Cancel();
  EXPECT_TRUE(handle.IsDone());
  release->store(true);
  // The job outlives its cancelled task. Once it has ended, a frame is run to show that its
  // completion resumes nothing.
  WorkerPool::WaitIdle();
  Time::BeginFrame(1.0f / 60.0f);
  Scheduler::RunNextFrame();
  EXPECT_FALSE(resumed);
  // The task's copy and the job's copy are both gone; only the test's own is left.
  EXPECT_EQ(release.use_count(), 1);
  Scheduler::Reset();
}

TEST(WorkerPool, WaitIdleWaitsForEveryJobAndFailuresAreLogged) {
  LogCapture log;
  std::atomic<int> finished{0};
  for (int i = 0; i < 64; ++i) {
    WorkerPool::Submit([&finished, i] {
      // Throws for i = 0, 16, 32 and 48, so 60 of the 64 jobs reach the counter.
      if (i % 16 == 0) throw std::runtime_error("job " + std::to_string(i));
      finished.fetch_add(1);
    });
  }
  WorkerPool::WaitIdle();
  EXPECT_EQ(finished.load(), 60);
  EXPECT_EQ(log.Count("Pool job failed: job 16"), 1);
}

TEST(WorkerPool, SerialModeRunsJobsInlineOnTheCallingThread) {
  WorkerPool::SetSerial(true);
  std::thread::id ranOn;
  WorkerPool::Submit([&ranOn] { ranOn = std::this_thread::get_id(); });
  WorkerPool::SetSerial(false);
  // No WaitIdle is needed: in serial mode the job has ended when Submit returns.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace Engine
