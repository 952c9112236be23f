/*
 * Checks when the scheduler resumes coroutines and when it destroys them. Start runs a task up to
 * its first wait; after that it moves only when a test calls Frame, which advances the clock, then
 * runs the next-frame phase, then the end-of-frame phase. Tests record steps in locals captured by
 * reference and compare them after a known number of frames. Scheduler and clock are global, so
 * the fixture resets both around each test.
 */
#include "engine/tasks/Scheduler.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Time::Reset();
    Scheduler::Reset();
  }
  void TearDown() override {
    // Some tests leave endless tasks behind; this destroys them before the next test.
    Scheduler::Reset();
    Time::Reset();
  }
  // One frame as the frame loop runs it, with `update` standing for the Update phase.
  static void Frame(float dt = 1.0f / 60.0f) {
    Time::BeginFrame(dt);
    Scheduler::RunNextFrame();
    Scheduler::RunEndOfFrame();
  }
};

// A lambda coroutine's captures live in the lambda object, not in its frame: this keeps the
// lambda inside a frame of its own for as long as the task runs.
template <typename F>
Task<> Hold(F body) {
  co_await body();
}

// Sets a flag when destroyed, so a test sees a frame's locals go.
struct Guard {
  explicit Guard(bool& f) : flag(f) {}
  ~Guard() { flag = true; }
  bool& flag;
};

TEST_F(SchedulerTest, ResumesEachWaitInItsPhaseOncePerPhase) {
  std::vector<std::string> trace;
  // Tags each step with the frame it ran in, so the trace shows both order and timing.
  auto mark = [&](const std::string& what) {
    trace.push_back(what + "@" + std::to_string(Time::frameCount()));
  };
  bool flag = false;

  Scheduler::Start(
      Hold([&]() -> Task<> {
        mark("a0");
        co_await NextFrame();
        mark("a1");
        co_await NextFrame();
        mark("a2");
      }),
      "a");
  Scheduler::Start(
      Hold([&]() -> Task<> {
        mark("b0");
        co_await EndOfFrame();
        mark("b1");
        co_await EndOfFrame();
        mark("b2");
        co_await NextFrame();
        mark("b3");
      }),
      "b");
  Scheduler::Start(
      Hold([&]() -> Task<> {
        co_await WaitUntil([&] { return flag; });
        mark("c1");
        co_await EndOfFrame();
        mark("c2");
      }),
      "c");

  // Started during frame 0's Update: next-frame waits go to frame 1, end-of-frame to frame 0.
  Scheduler::RunNextFrame();
  // Finishes frame 0 by hand, as Frame() would first advance the clock to frame 1.
  Scheduler::RunEndOfFrame();
  Frame();
  // Raised between frames 1 and 2, so the WaitUntil task first goes on in frame 2.
  flag = true;
  Frame();
  Frame();

  // In frame 2 the next-frame waits a2 and b3 come before c1, although c has waited since the
  // start. c2 follows in the same frame, because its end-of-frame wait began before that phase.
  const std::vector<std::string> expected = {"a0@0", "b0@0", "b1@0", "a1@1", "b2@1",
                                             "a2@2", "b3@2", "c1@2", "c2@2"};
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(Scheduler::ActiveCount(), 0);
}

// Each loop waits again as soon as it is resumed, and Delay(0) and a true predicate are ready at
// once. If a phase also took up waits added while it runs, it would never end.
TEST_F(SchedulerTest, TaskWaitingAgainWhileResumedRunsOncePerPhase) {
  int nextFrames = 0;
  int endOfFrames = 0;
  int delays = 0;
  int untils = 0;
  Scheduler::Start(
      Hold([&]() -> Task<> {
        for (;;) {
          co_await NextFrame();
          ++nextFrames;
        }
      }),
      "next");
  Scheduler::Start(
      Hold([&]() -> Task<> {
        for (;;) {
          co_await EndOfFrame();
          ++endOfFrames;
        }
      }),
      "end");
  Scheduler::Start(
      Hold([&]() -> Task<> {
        for (;;) {
          co_await Delay(0);
          ++delays;
        }
      }),
      "delay");
  Scheduler::Start(
      Hold([&]() -> Task<> {
        for (;;) {
          co_await WaitUntil([] { return true; });
          ++untils;
        }
      }),
      "until");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(nextFrames, 3);
  EXPECT_EQ(endOfFrames, 3);
  EXPECT_EQ(delays, 3);
  EXPECT_EQ(untils, 3);
}

TEST_F(SchedulerTest, StartRunsSynchronouslyUntilTheFirstWaitAndTasksAreLazy) {
  bool bodyRan = false;
  {
    // Calling the lambda only creates the task. It is dropped without being started, and
    // destroying it must not run the body.
    Task<> unstarted = [&]() -> Task<> {
      bodyRan = true;
      co_return;
    }();
    EXPECT_TRUE(unstarted.IsValid());
  }
  EXPECT_FALSE(bodyRan);

  int step = 0;
  TaskHandle handle = Scheduler::Start(
      Hold([&]() -> Task<> {
        step = 1;
        co_await NextFrame();
        step = 2;
      }),
      "sync");
  EXPECT_EQ(step, 1);
  EXPECT_FALSE(handle.IsDone());
  Frame();
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(handle.IsDone());
}

Task<int> Answer() {
  co_await NextFrame();
  co_return 42;
}

Task<std::unique_ptr<std::string>> MoveOnly(std::string text) {
  co_return std::make_unique<std::string>(std::move(text));
}

// Takes the text by value, so it lives in the coroutine's frame across the wait.
Task<int> Failing(std::string why) {
  co_await EndOfFrame();
  throw std::runtime_error(why);
}

TEST_F(SchedulerTest, ChildTasksYieldResultsAndRethrowExceptions) {
  std::optional<int> answer;
  std::string text;
  std::string caught;
  Scheduler::Start(
      Hold([&]() -> Task<> {
        answer = co_await Answer();
        text = *co_await MoveOnly("moved");
        try {
          co_await Failing("child broke");
        } catch (const std::runtime_error& e) {
          caught = e.what();
        }
      }),
      "parent");
  EXPECT_FALSE(answer.has_value());
  // One frame is enough: Answer ends in the next-frame phase, MoveOnly does not wait at all, and
  // Failing throws in the end-of-frame phase of the same frame.
  Frame();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(text, "moved");
  EXPECT_EQ(caught, "child broke");
  EXPECT_EQ(Scheduler::ActiveCount(), 0);
}

// Keeps n + 1 frames alive at the deepest point; Depth(2) gives 1 + (1 + 0) = 2.
Task<int> Depth(int n) {
  if (n == 0) co_return 0;
  co_return 1 + co_await Depth(n - 1);
}

Task<int> One() { co_return 1; }

TEST_F(SchedulerTest, LongChildChainsDoNotGrowTheStack) {
  int sum = 0;
  int depth = 0;
  Scheduler::Start(
      Hold([&]() -> Task<> {
        // Many children one after another, then many nested. No child waits for a frame, so
        // everything ends inside Start; a native call kept on the stack for each child could
        // overflow it.
        for (int i = 0; i < 200000; ++i) sum += co_await One();
        depth = co_await Depth(100000);
      }),
      "deep");
  EXPECT_EQ(sum, 200000);
  EXPECT_EQ(depth, 100000);
}

TEST_F(SchedulerTest, ExceptionEscapingARootIsLoggedWithItsNameAndOthersGoOn) {
  LogCapture log;
  int ticks = 0;
  Scheduler::Start(
      Hold([&]() -> Task<> {
        for (;;) {
          co_await NextFrame();
          ++ticks;
        }
      }),
      "ticker");
  TaskHandle late = Scheduler::Start(
      Hold([&]() -> Task<> {
        co_await NextFrame();
        co_await Failing("late failure");
      }),
      "late");
  TaskHandle early = Scheduler::Start(
      Hold([]() -> Task<> {
        throw std::logic_error("early failure");
        // Never reached, but the keyword makes this lambda a coroutine. Without it the body would
        // be a plain function that throws when called, not a task that fails.
        co_return;
      }),
      "early");
  // The exception ends in the log and does not come out of Start.
  EXPECT_TRUE(early.IsDone());
  EXPECT_EQ(log.Count("Task 'early' failed: early failure"), 1);

  // The task resumes in the next-frame phase and its child throws in the end-of-frame phase, so
  // one frame covers both waits.
  Frame();
  EXPECT_EQ(log.Count("Task 'late' failed: late failure"), 1);
  EXPECT_TRUE(late.IsDone());
  Frame();
  EXPECT_EQ(ticks, 2);
  // Only the ticker is left; the failures of the other two did not disturb it.
  EXPECT_EQ(Scheduler::ActiveCount(), 1);
}

TEST_F(SchedulerTest, OwnerGoneDestroysTheTaskWithoutResumingIt) {
  auto owner = std::make_unique<Lifetime>();
  bool rootLocal = false;
  bool childLocal = false;
  int resumed = 0;
  auto child = [&]() -> Task<> {
    Guard guard(childLocal);
    for (;;) {
      co_await Delay(0);
      ++resumed;
    }
  };
  TaskHandle handle = Scheduler::Start(
      Hold([&]() -> Task<> {
        Guard guard(rootLocal);
        co_await child();
      }),
      "owned", owner->Watch());
  Frame();
  EXPECT_EQ(resumed, 1);

  owner.reset();
  // Losing the owner destroys nothing by itself; the scheduler notices it when it next runs a
  // frame.
  EXPECT_FALSE(rootLocal);
  Frame();
  EXPECT_EQ(resumed, 1);
  // Destroying the root frame also destroys the child it was awaiting, so both guards fire.
  EXPECT_TRUE(rootLocal);
  EXPECT_TRUE(childLocal);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(Scheduler::ActiveCount(), 0);
}

TEST_F(SchedulerTest, OwnerGoneStopsWaitUntilBeforeItsPredicateRuns) {
  Lifetime owner;
  int calls = 0;
  // The limit of 100 is out of reach here, so the task keeps waiting and calls counts how often
  // the predicate was asked.
  Scheduler::Start(
      Hold([&]() -> Task<> { co_await WaitUntil([&] { return ++calls > 100; }); }), "until",
      owner.Watch());
  Frame();
  Frame();
  EXPECT_EQ(calls, 2);  // once per frame, not in the end-of-frame phase
  owner.End();
  Frame();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Scheduler::ActiveCount(), 0);
}

TEST_F(SchedulerTest, TaskOfAnOwnerAlreadyGoneNeverRuns) {
  Lifetime owner;
  owner.End();
  bool ran = false;
  TaskHandle handle = Scheduler::Start(
      Hold([&]() -> Task<> {
        ran = true;
        co_return;
      }),
      "never", owner.Watch());
  // With the owner already gone, even the part before the first wait is skipped, and the handle is
  // done at once.
  EXPECT_FALSE(ran);
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(SchedulerTest, CancelByHandleDestroysTheFrameAtOnce) {
  bool local = false;
  bool after = false;
  TaskHandle handle = Scheduler::Start(
      Hold([&]() -> Task<> {
        Guard guard(local);
        co_await Delay(10);
        after = true;
      }),
      "cancelled");
  TaskHandle copy = handle;
  // Copies of a handle refer to the same task, so cancelling one finishes the other. The locals go
  // during the call, without waiting for a frame.
  copy.Cancel();
  EXPECT_TRUE(local);
  EXPECT_TRUE(handle.IsDone());
  handle.Cancel();  // harmless when done
  Frame();
  EXPECT_FALSE(after);
  // A handle that never had a task counts as done.
  EXPECT_TRUE(TaskHandle().IsDone());
}

TEST_F(SchedulerTest, TaskCancellingItselfStopsAtItsNextWait) {
  TaskHandle self;
  bool local = false;
  int step = 0;
  // self is assigned only when Start returns, so the task waits one frame before using it.
  self = Scheduler::Start(
      Hold([&]() -> Task<> {
        Guard guard(local);
        co_await NextFrame();
        // The coroutine is running here, so its frame cannot be destroyed yet: step still becomes
        // 1, and the next wait ends the task.
        self.Cancel();
        step = 1;
        co_await NextFrame();
        step = 2;
      }),
      "self");
  Frame();
  EXPECT_EQ(step, 1);
  EXPECT_TRUE(local);
  EXPECT_TRUE(self.IsDone());
  Frame();
  EXPECT_EQ(step, 1);
}

TEST_F(SchedulerTest, PredicateExceptionIsRethrownInTheTask) {
  std::string caught;
  Scheduler::Start(
      Hold([&]() -> Task<> {
        try {
          // The scheduler calls the predicate while running a frame; what it throws comes out of
          // this co_await, where the task can catch it.
          co_await WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
        } catch (const std::runtime_error& e) {
          caught = e.what();
        }
      }),
      "predicate");
  Frame();
  EXPECT_EQ(caught, "bad predicate");
}

struct DelayCase {
  float timeScale;
  bool unscaled;
  int framesUntilResumed;  // -1: not within the frames run
};

class DelayTest : public SchedulerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, DelayFollowsScaledOrUnscaledTime) {
  const DelayCase c = GetParam();
  // Set before the task starts, so the whole delay runs under one scale.
  Time::SetTimeScale(c.timeScale);
  int frames = 0;
  std::optional<int> resumedAt;
  Scheduler::Start(
      Hold([&]() -> Task<> {
        if (c.unscaled) {
          co_await DelayUnscaled(1.0);
        } else {
          co_await Delay(1.0);
        }
        // Reads the loop counter during Frame(), before it is incremented, so it holds the number
        // of the frame that resumed the task.
        resumedAt = frames;
      }),
      "delay");
  // 1/8 s frames add up exactly in binary.
  for (frames = 1; frames <= 40 && !resumedAt; ++frames) Frame(0.125f);
  if (c.framesUntilResumed < 0) {
    EXPECT_FALSE(resumedAt.has_value());
  } else {
    EXPECT_EQ(resumedAt, c.framesUntilResumed);
  }
}

// One second in steps of 0.125 s takes 8 frames, or 4 at double speed. At scale 0 scaled time
// stands still and the delay outlasts the 40 frames run, while the unscaled delay takes 8 frames
// at scale 0 and at scale 2.
INSTANTIATE_TEST_SUITE_P(TimeScales, DelayTest,
                         ::testing::Values(DelayCase{1, false, 8}, DelayCase{2, false, 4},
                                           DelayCase{0, false, -1}, DelayCase{0, true, 8},
                                           DelayCase{2, true, 8}));

TEST_F(SchedulerTest, ResetDestroysEveryTask) {
  bool local = false;
  Scheduler::Start(
      Hold([&]() -> Task<> {
        Guard guard(local);
        co_await EndOfFrame();
      }),
      "reset");
  EXPECT_EQ(Scheduler::ActiveCount(), 1);
  // No frame has run since Start, so the guard can only fire because Reset destroys the waiting
  // coroutine.
  Scheduler::Reset();
  EXPECT_TRUE(local);
  EXPECT_EQ(Scheduler::ActiveCount(), 0);
}

}  // namespace
}  // namespace Engine
