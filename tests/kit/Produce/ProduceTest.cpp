/*
 * These tests run pipelines of small sample steps and watch them from three sides: the journal the
 * steps write to, the values reported by Progress, and the captured log. Run carries on at once
 * until a step waits, and Frame then moves the global clock and scheduler forward by one frame. A
 * step that fails is logged and passed over, and a pipeline accepts only one run in its life. The
 * fixture owns the journal, so it outlives the pipelines and tasks that point to it.
 */
#include "kit/Produce/Produce.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"

namespace ProduceSample {

// Appends its tag to a journal when it starts and when it ends, waiting `frames` frames between.
struct WaitStep : Lumo::Produce::IProcess {
  WaitStep(std::vector<std::string>* into, std::string name, int count)
      : journal(into), tag(std::move(name)), frames(count) {}
  Engine::Task<void> Process() override { return Steps(journal, tag, frames); }
  // The coroutine is static and takes its arguments by value, so its frame holds its own copies
  // and does not depend on the step object staying in place. Only the journal behind the pointer
  // has to outlive the task. With 0 frames it starts and ends without waiting.
  static Engine::Task<void> Steps(std::vector<std::string>* journal, std::string tag, int frames) {
    journal->push_back(tag + " start");
    for (int n = 0; n < frames; ++n) co_await Engine::NextFrame();
    journal->push_back(tag + " end");
  }
  std::vector<std::string>* journal;
  std::string tag;
  int frames;
};

// Fails before its first wait.
struct FailsAtStart : Lumo::Produce::IProcess {
  Engine::Task<void> Process() override { return Fail(); }
  static Engine::Task<void> Fail() {
    throw std::runtime_error("table missing");
    // This line is never reached, but its presence makes the function a coroutine. Without it the
    // exception would leave the call itself, which is the case ThrowsOnCall covers.
    co_return;
  }
};

// Fails after waiting a frame.
struct FailsLater : Lumo::Produce::IProcess {
  Engine::Task<void> Process() override { return Fail(); }
  static Engine::Task<void> Fail() {
    co_await Engine::NextFrame();
    throw std::runtime_error("save damaged");
  }
};

// Throws from the call itself, before any task exists.
struct ThrowsOnCall : Lumo::Produce::IProcess {
  // There is no co_await or co_return here, so this is an ordinary function and its exception
  // reaches the pipeline directly, not through a task.
  Engine::Task<void> Process() override { throw std::logic_error("no world"); }
};

// Hands back an empty task. It also replaces the default name, which for the other steps is the
// qualified type name, so the log shows that Name is what gets printed.
struct NoTask : Lumo::Produce::IProcess {
  Engine::Task<void> Process() override { return {}; }
  std::string Name() const override { return "NoTask step"; }
};

}  // namespace ProduceSample

namespace Lumo {
namespace {

using namespace ProduceSample;

class ProduceTest : public ::testing::Test {
protected:
  // Time and scheduler are global, so both are cleared before and after each test. The reset in
  // TearDown also comes before the journal is destroyed, while waiting steps may still point to
  // it.
  void SetUp() override {
    Engine::Time::Reset();
    Engine::Scheduler::Reset();
  }
  void TearDown() override {
    Engine::Scheduler::Reset();
    Engine::Time::Reset();
  }
  // One whole frame in its order: the clock moves first, then the tasks waiting for the next frame
  // resume, then the end of the frame runs.
  static void Frame() {
    Engine::Time::BeginFrame(1.0f / 60.0f);
    Engine::Scheduler::RunNextFrame();
    Engine::Scheduler::RunEndOfFrame();
  }
  static std::string Info(const std::string& text) {
    return "<color=#FFFFFF><b>" + text + "</b></color>";
  }
  std::vector<std::string> journal;
};

TEST_F(ProduceTest, AnEmptyPipelineFinishesAtOnce) {
  Produce produce;
  std::vector<float> seen;
  // The true asks for a call at once with the current value, which gives the 0 at the front of the
  // expected list. The tests that leave it out see no such first value.
  produce.Progress.RegistBindAction([&](float v) { seen.push_back(v); }, true);
  Engine::LogCapture capture;
  produce.Run(false);
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 1.0f}));
  // IsRunning stays true although nothing is left to do; a finished pipeline does not become ready
  // for another run.
  EXPECT_TRUE(produce.IsRunning());
  EXPECT_EQ(capture.Count("Start Process"), 0);
  EXPECT_EQ(Engine::Scheduler::ActiveCount(), 0);
}

TEST_F(ProduceTest, SixStepsRunInOrderAndReportProgress) {
  Produce produce;
  for (int n = 0; n < 6; ++n) produce.AddProcess(WaitStep(&journal, "s" + std::to_string(n), 1));
  std::vector<float> seen;
  produce.Progress.RegistBindAction([&](float v) { seen.push_back(v); });
  Engine::LogCapture capture;
  produce.Run(false);
  // The first step starts inside Run, before any frame has passed.
  EXPECT_EQ(journal, (std::vector<std::string>{"s0 start"}));
  // Each step waits one frame, and its successor starts in the same frame in which it ends, so six
  // steps need just six frames.
  for (int n = 0; n < 6; ++n) Frame();
  EXPECT_EQ(seen, (std::vector<float>{1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f, 1.0f}));
  ASSERT_EQ(journal.size(), 12u);
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(journal[2 * n], "s" + std::to_string(n) + " start");
    EXPECT_EQ(journal[2 * n + 1], "s" + std::to_string(n) + " end");
  }
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].text, Info("0: Start Process ProduceSample::WaitStep"));
  EXPECT_EQ(lines[5].text, Info("5: Start Process ProduceSample::WaitStep"));
  EXPECT_EQ(lines[5].level, Engine::LogLevel::Info);
  // The index ends one past the last step, equal to the number of steps.
  EXPECT_EQ(produce.CurIndex(), 6);
  EXPECT_EQ(produce.ProcessCount(), 6);  // no reset asked for
}

TEST_F(ProduceTest, FailingStepsAreLoggedAndSkipped) {
  Produce produce;
  produce.AddProcess(FailsAtStart{});
  produce.AddProcess(WaitStep(&journal, "a", 1));
  produce.AddProcess(FailsLater{});
  produce.AddProcess(ThrowsOnCall{});
  produce.AddProcess(NoTask{});
  produce.AddProcess(WaitStep(&journal, "b", 0));
  // The start value lies outside the range of progress, so the 1 expected later can only come from
  // a report.
  float last = -1;
  produce.Progress.RegistBindAction([&](float v) { last = v; });
  Engine::LogCapture capture;
  produce.Run(true);
  // Only two frames are needed: one for step a and one for FailsLater. The other steps pass
  // without waiting, and the third frame is spare.
  for (int n = 0; n < 3; ++n) Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a start", "a end", "b start", "b end"}));
  // Failed steps count as done, otherwise progress would stop short of 1.
  EXPECT_EQ(last, 1.0f);

  std::vector<std::string> errors;
  for (const auto& line : capture.Lines())
    if (line.level == Engine::LogLevel::Error) errors.push_back(line.text);
  const auto error = [](const std::string& text) {
    return "<color=#FF0000><b>[Progress Error]: " + text + "</b></color>";
  };
  EXPECT_EQ(errors, (std::vector<std::string>{
                        error("ProduceSample::FailsAtStart\ntable missing"),
                        error("ProduceSample::FailsLater\nsave damaged"),
                        error("ProduceSample::ThrowsOnCall\nno world"),
                        error("NoTask step\nthe process returned no task"),
                    }));
  // The start line, with its index counted from 0, is logged even for a step that then yields no
  // task.
  EXPECT_EQ(capture.Count("4: Start Process NoTask step"), 1);
  // completedReset empties the steps and keeps the index.
  EXPECT_EQ(produce.ProcessCount(), 0);
  EXPECT_EQ(produce.CurIndex(), 6);
}

TEST_F(ProduceTest, ASecondRunDoesNothingDuringOrAfterTheFirst) {
  Produce produce;
  produce.AddProcess(WaitStep(&journal, "a", 2));
  produce.Run(false);
  // The capture begins after the first Run, so the start line of step a is not in it and a count
  // of 0 speaks for the later calls alone.
  Engine::LogCapture capture;
  produce.Run(false);
  Frame();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a start", "a end"}));
  // A step added after the end is not picked up either: the pipeline refuses the new run and the
  // journal stays as it was.
  produce.AddProcess(WaitStep(&journal, "late", 0));
  produce.Run(false);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a start", "a end"}));
  EXPECT_EQ(capture.Count("Start Process"), 0);
  EXPECT_EQ(Engine::Scheduler::ActiveCount(), 0);
}

// Adds a step to its pipeline while it runs.
struct AddsAStep : Produce::IProcess {
  AddsAStep(Produce* owner, std::vector<std::string>* into)
      : produce(owner), journal(into) {}
  Engine::Task<void> Process() override {
    // The new step joins the list while this one is being started, so the pipeline must look at
    // the length again after each step and not fix it at the beginning.
    produce->AddProcess(WaitStep(journal, "added", 0));
    return WaitStep::Steps(journal, "adder", 1);
  }
  Produce* produce;
  std::vector<std::string>* journal;
};

TEST_F(ProduceTest, StepsAddedDuringTheRunAreRun) {
  Produce produce;
  produce.AddProcess(AddsAStep(&produce, &journal));
  std::vector<float> seen;
  produce.Progress.RegistBindAction([&](float v) { seen.push_back(v); });
  produce.Run(false);
  Frame();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"adder start", "adder end", "added start", "added end"}));
  // Progress divides by the number of steps at the time of the report: after the adder it is 1 of
  // 2, then 2 of 2. One step would have given 1 at once.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(ProduceTest, DestroyingAPipelineStopsItsRun) {
  auto produce = std::make_unique<Produce>();
  produce->AddProcess(WaitStep(&journal, "a", 5));
  produce->AddProcess(WaitStep(&journal, "b", 0));
  produce->Run(false);
  Frame();
  // Step a still has four of its five frames to wait when the pipeline goes. The task must be gone
  // right away, and the six frames that follow would be enough to show a late end of a or a start
  // of b.
  produce.reset();
  EXPECT_EQ(Engine::Scheduler::ActiveCount(), 0);
  for (int n = 0; n < 6; ++n) Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a start"}));
}

}  // namespace
}  // namespace Lumo
