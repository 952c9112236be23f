/*
 * Exercises the frame loop: the order of its phases, the fixed steps owed per frame, quitting,
 * callback registration and pacing. Tests hang callbacks on phases and count or journal their
 * runs. By default the loop advances by a constant headless frame time, so step counts are exact;
 * one test uses the wall clock and checks bounds instead. Time is static state shared by all
 * loops, which is why the fixture resets it around each test.
 */
#include "SceneTestSupport.h"

#include "engine/core/Destroy.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/log/Log.h"

#include <limits>
#include <stdexcept>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

using FrameLoopTest = SceneTest;

TEST_F(FrameLoopTest, PhasesRunInFrameOrder) {
  FrameLoop loop;
  SceneManager::RegisterScene(1, "Next", [this](Scene&) { journal.push_back("scene change"); });
  // The phases are registered out of frame order, so the expected journal can only come from
  // sorting by phase, not by registration.
  for (auto [phase, name] : {std::pair{FramePhase::Render, "Render"},
                             {FramePhase::EventsAndInput, "EventsAndInput"},
                             {FramePhase::Physics, "Physics"},
                             {FramePhase::EndOfFrame, "EndOfFrame"},
                             {FramePhase::NextFrame, "NextFrame"},
                             {FramePhase::Animation, "Animation"}}) {
    loop.AddCallback(phase, name, [this, name = std::string(name)] { journal.push_back(name); });
  }
  Recorder::Hooks hooks;
  hooks.lateUpdate = [](Recorder& self) {
    // In the second frame both a destroy and a scene load are requested from LateUpdate. The
    // journal then shows that queued destroys run before the scene change.
    if (Time::frameCount() == 2) {
      Destroy(&self);
      SceneManager::LoadScene(1);
    }
  };
  auto* part = GameObject::Create("Thing")->AddComponent<Recorder>(journal, "A", hooks);
  part->recordFixed = true;
  loop.RunFrame();  // 1/60 s: no fixed step owed yet
  Take();
  // Two frames make 2/60 s, about 0.033 s. At the default rate of 50 steps a second one step of
  // 0.02 s is due by now, so exactly one FixedUpdate appears.
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("EventsAndInput", "Physics", "A.FixedUpdate", "A.Update",
                                  "NextFrame", "A.LateUpdate", "Animation", "Render",
                                  "EndOfFrame", "A.OnDisable", "A.OnDestroy", "scene change"));
}

TEST_F(FrameLoopTest, FixedStepsFollowTheTimeScale) {
  struct Case {
    float timeScale;
    int steps;
  };
  // Sixty frames of 1/60 s at scale 0.5 give 0.5 s of scaled time and so 25 steps. At scale 0 no
  // step falls due, while unscaled time still reaches 1 s.
  for (Case c : {Case{1, 50}, Case{0.5f, 25}, Case{0, 0}}) {
    // SetUp runs once per test, not once per case, so each round has to clear the shared state
    // itself.
    SceneManager::Reset();
    Time::Reset();
    Time::SetTimeScale(c.timeScale);
    FrameLoop loop;
    int physics = 0;
    float fixedDelta = 0;
    loop.AddCallback(FramePhase::Physics, "physics", [&] {
      ++physics;
      // During the physics phase deltaTime reads as the fixed step. After the frame it is the
      // scaled frame time again, as the last check of the loop shows.
      fixedDelta = Time::deltaTime();
    });
    auto* part = GameObject::Create("Body")->AddComponent<Recorder>(journal, "B");
    EXPECT_EQ(loop.Run(60), 0);  // one second of headless frames
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-4);
    EXPECT_EQ(physics, c.steps) << "time scale " << c.timeScale;
    EXPECT_EQ(part->fixedUpdates, c.steps) << "time scale " << c.timeScale;
    if (c.steps > 0) {
      EXPECT_FLOAT_EQ(fixedDelta, Time::fixedDeltaTime());
    }
    EXPECT_FLOAT_EQ(Time::deltaTime(), FrameLoop::kHeadlessFrameTime * c.timeScale);
  }
}

TEST_F(FrameLoopTest, TheFixedStepCanBeSetAndEveryStepUsesIt) {
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
  {
    LogCapture log;
    // Zero, negative, infinite and NaN steps are each logged and leave the current value in place.
    for (const float refused : {0.0f, -0.1f, std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()}) {
      Time::SetFixedDeltaTime(refused);
    }
    EXPECT_EQ(log.Count("refused"), 4);
  }
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
  Time::SetFixedDeltaTime(1.0f / 30);
  FrameLoop loop;
  int steps = 0;
  loop.AddCallback(FramePhase::Physics, "physics", [&] {
    ++steps;
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 30);
  });
  loop.Run(60);
  // One second of frames divided by steps of 1/30 s gives 30, and fixedTime adds up to 30 × 1/30 =
  // 1 s.
  EXPECT_EQ(steps, 30);
  EXPECT_NEAR(Time::fixedTime(), 1.0, 1e-4);
  Time::Reset();
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
}

TEST_F(FrameLoopTest, RunStopsAtQuitWithItsExitCode) {
  FrameLoop loop;
  loop.AddCallback(FramePhase::Render, "quitter", [&] {
    if (Time::frameCount() == 5) loop.RequestQuit(3);
  });
  EXPECT_EQ(loop.Run(100), 3);
  // The frame that asks to quit is the last one, so the count stays at 5 of the 100 allowed.
  EXPECT_EQ(Time::frameCount(), 5);
  EXPECT_TRUE(loop.quitRequested());
  EXPECT_EQ(loop.exitCode(), 3);
}

TEST_F(FrameLoopTest, FailingCallbacksAreLoggedAndRemovedOnesStopRunning) {
  FrameLoop loop;
  LogCapture log;
  int runs = 0;
  // A callback that throws stays registered, so two frames log two failures.
  loop.AddCallback(FramePhase::EventsAndInput, "input", [] { throw std::runtime_error("no pad"); });
  const int id = loop.AddCallback(FramePhase::Render, "counter", [&] { ++runs; });
  // Captured by reference, because the id is known only once AddCallback has returned.
  int selfId = 0;
  int onceRuns = 0;
  // A string of this length normally keeps its characters on the heap, and they would go if the
  // closure were destroyed while it runs.
  selfId = loop.AddCallback(FramePhase::Render, "once", [&, big = std::string(64, 'x')] {
    ++onceRuns;
    loop.RemoveCallback(selfId);
    // Added from inside a phase: joins from the next frame on.
    loop.AddCallback(FramePhase::Render, "late", [&] { ++runs; });
    EXPECT_EQ(big.size(), 64u);  // the running closure is still intact
  });
  loop.RunFrame();
  loop.RemoveCallback(id);
  loop.RunFrame();
  EXPECT_EQ(onceRuns, 1);
  // The counter ran in the first frame and was then removed; "late" joined in the second. One run
  // each makes 2.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(log.Count("Frame callback 'input' failed: no pad"), 2);
}

TEST_F(FrameLoopTest, WallClockPacingRunsRealFrames) {
  FrameLoop loop(FramePacing::WallClock);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  Application::SetTargetFrameRate(0);
  int frames = 0;
  loop.AddCallback(FramePhase::Render, "count", [&] { ++frames; });
  EXPECT_EQ(loop.Run(3), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_GE(Time::unscaledDeltaTime(), 0.0f);
  EXPECT_LE(Time::unscaledDeltaTime(), Time::kMaximumDeltaTime);
  // The fixture resets SceneManager and Time but not Application, so the changed frame rate has to
  // be undone here.
  Application::Reset();
}

}  // namespace
}  // namespace Engine::Testing
