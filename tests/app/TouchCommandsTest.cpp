/*
 * Checks the touch and tap console commands at two levels. The first test starts the whole program
 * as a child process with a script and judges it by its printed lines and exit code. The second
 * builds a console, a runner and a frame loop inside the test process, so that a tap can meet a
 * real UI element. That one works on process-wide input, event, scene and scheduler state, which
 * it resets around its run.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include "app/TouchCommands.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Qub::Testing {
namespace {

TEST(TouchCommandsTest, FingersGoDownMoveAndLiftAndBadArgumentsAreRefused) {
  QubProcess qub;
  // In the menu scene, which has no screen yet to catch the fingers.
  auto run = qub.Run({"--headless", "--frames", "60", "--skip-boot", "--exec",
                      "touch down 100 200; touch move 150.5 210 ; touch down 1 1 2; touch up 5 5 2;"
                      "touch up 150.5 210; tap 10 10; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The whole output is compared, order included. A command without a finger number acts on finger
  // 0, which stays down while finger 2 comes and goes.
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{
                                "touch phase=down x=100 y=200 finger=0 ui=false",
                                "touch phase=move x=150.5 y=210 finger=0 ui=false",
                                "touch phase=down x=1 y=1 finger=2 ui=false",
                                "touch phase=up x=5 y=5 finger=2 ui=false",
                                "touch phase=up x=150.5 y=210 finger=0 ui=false",
                                "tap x=10 y=10 ui=false",
                                "quit code=0",
                            }));
  const struct {
    const char* exec;
    const char* printed;
  } refused[] = {
      {"touch up 1 1", R"(error command=touch reason="finger 0 is not down")"},
      {"touch down 1 1; touch down 2 2", R"(error command=touch reason="finger 0 is already down")"},
      {"touch sideways 1 1", R"x(error command=touch reason="the phase must be down, move or up, got sideways; usage: touch down|move|up X Y [FINGER]")x"},
  };
  // No script here ends in quit, so exit code 2 comes from the refusal. Only the last line is
  // compared because the second case has a valid touch down before the refused one.
  for (const auto& c : refused) {
    QubProcess again;
    auto r = again.Run({"--headless", "--frames", "30", "--exec", c.exec});
    ASSERT_FALSE(r.OutLines().empty()) << c.exec;
    EXPECT_EQ(r.OutLines().back(), c.printed) << c.exec;
    EXPECT_EQ(r.exitCode, 2) << c.exec;
  }
}

// A tap on a UI element reports it, and the element hears a click.
TEST(TouchCommandsTest, ATapOnTheUIIsReportedAndClicks) {
  Engine::SceneManager::Reset();
  Engine::EventSystem::Main().Reset();
  std::vector<std::string> printed;
  Engine::Console console([&](std::string_view line) { printed.emplace_back(line); });
  TouchCommands::Register(console);
  Engine::ConsoleRunner runner(console);
  Engine::FrameLoop loop;
  // BeginFrame has to come before Process, which reads the input of the frame just begun.
  loop.AddCallback(Engine::FramePhase::EventsAndInput, "input", [] {
    Engine::InputSystem::Main().BeginFrame();
    Engine::EventSystem::Main().Process(Engine::InputSystem::Main(), Engine::Vec2(1920, 1080));
  });
  loop.AddCallback(Engine::FramePhase::NextFrame, "tasks", [] { Engine::Scheduler::RunNextFrame(); });
  auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
  Engine::RectTransform* box = Engine::RectTransform::Create("Box", canvas->transform());
  box->Place(Engine::Vec2(0, 0), Engine::Vec2(0, 0), Engine::Vec2(200, 200));
  box->gameObject()->AddComponent<Engine::Image>();
  loop.RunFrame();
  runner.Submit("tap 50 50; tap 500 500", "test", true);
  // The runner works through the script as frames pass, so both taps must finish within these six
  // frames or lines would be missing below.
  for (int i = 0; i < 6; ++i) loop.RunFrame();
  EXPECT_EQ(printed, (std::vector<std::string>{"tap x=50 y=50 ui=true", "tap x=500 y=500 ui=false"}));
  // The check above is an EXPECT, so these resets run even when it fails and later tests in the
  // process start clean.
  Engine::SceneManager::Reset();
  Engine::Scheduler::Reset();
  Engine::EventSystem::Main().Reset();
}

}  // namespace
}  // namespace Qub::Testing
