/*
 * Runs the game scene's start-up frame by frame and checks its step order, its single completion,
 * its restart on reload and its reset on unload. Progress is read from two places: the static
 * InitCompleted flag and the captured log, whose lines show which step has started. Each test
 * creates its capture before loading the scene, so that the first step's line is not lost.
 */
#include "game/core/Initialization.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/ShaderGlobals.h"
#include "game/blocks/Block.h"
#include "game/core/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/GameTestSupport.h"

namespace Qub {
namespace {

using Testing::GameTest;

class InitializationTest : public GameTest {
protected:
  // Registers the scenes without a direct world, then loads the game scene; registration has to
  // come first so that the load can find it.
  void LoadGameScene() {
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kGame);
    RunFrames(1);  // the load happens at the end of this frame
  }
};

// Builds the whole log line, markup included: index 0 with InitTable contains "0: Start Process
// InitTable".
std::string StartLine(int index, const char* process) {
  return "<color=#FFFFFF><b>" + std::to_string(index) + ": Start Process " + process +
         "</b></color>";
}

TEST_F(InitializationTest, PipelineRunsTheSixStepsInOrderAndCompletesOnce) {
  Engine::LogCapture log;
  LoadGameScene();
  EXPECT_FALSE(Initialization::InitCompleted());
  EXPECT_FALSE(Engine::InputSystem::Main().GetMouse().IsCursorVisible());
  ASSERT_NE(GameManager::Instance(), nullptr);

  const int frames = RunUntil(Initialization::InitCompleted);
  // RunUntil can also end by running out of frames, so completion is asserted before the frame
  // count is judged.
  ASSERT_TRUE(Initialization::InitCompleted());
  // The last step waits one second of game time after the others.
  EXPECT_GT(frames, 60);

  const char* steps[] = {"InitTable", "InitSystem", "InitForVoxel", "WaitChunkLoad",
                         "ReCalculatePlayerPosition", "Delay"};
  // Only start and completion lines are kept, in log order. Comparing the whole list catches a
  // step that is missing, repeated or out of place.
  std::vector<std::string> seen;
  for (const auto& line : log.Lines())
    if (line.text.find("Start Process") != std::string::npos || line.text.find("Init Completed") != std::string::npos)
      seen.push_back(line.text);
  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) expected.push_back(StartLine(i, steps[i]));
  expected.push_back("<color=#FFFFFF><b>Init Completed</b></color>");
  EXPECT_EQ(seen, expected);

  // Runs on past completion to show that the pipeline does not finish a second time.
  RunFrames(30);
  EXPECT_EQ(log.Count("Init Completed"), 1);
  EXPECT_EQ(log.Count("[Progress Error]"), 0);
  EXPECT_EQ(Engine::ShaderGlobals::GetColor("_SkyColorHorizon"),
            Engine::Color(0.3632075f, 0.6424405f, 1, 1));
  // The block registry is filled from the loaded tables before anything reads blocks.
  EXPECT_NE(Block::Create(Block::Stone)->block, nullptr);
}

TEST_F(InitializationTest, ReloadStartsOverAndUnloadShowsTheCursor) {
  Engine::LogCapture log;
  LoadGameScene();
  RunUntil(Initialization::InitCompleted);
  ASSERT_TRUE(Initialization::InitCompleted());

  Engine::SceneManager::LoadScene(GameScenes::kGame);
  RunFrames(1);
  // The flag is static and was true a frame ago, so the reload itself must have cleared it.
  EXPECT_FALSE(Initialization::InitCompleted());
  RunUntil(Initialization::InitCompleted);
  EXPECT_TRUE(Initialization::InitCompleted());
  // One capture spans both loads, so two means one completion for each.
  EXPECT_EQ(log.Count("Init Completed"), 2);
  EXPECT_EQ(log.Count("0: Start Process InitTable"), 2);

  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(1);
  EXPECT_FALSE(Initialization::InitCompleted());
  EXPECT_TRUE(Engine::InputSystem::Main().GetMouse().IsCursorVisible());
}

TEST_F(InitializationTest, SettlingDelayFollowsScaledTime) {
  Engine::LogCapture log;
  LoadGameScene();
  RunUntil([&log] { return log.Count("5: Start Process Delay") > 0; }, 5000);  // inside the delay
  ASSERT_EQ(log.Count("5: Start Process Delay"), 1);
  ASSERT_FALSE(Initialization::InitCompleted());
  // At scale 0 game time stands still. A delay counted in frames or real time could run out during
  // the 200 frames below.
  Engine::Time::SetTimeScale(0);
  RunFrames(200);
  EXPECT_FALSE(Initialization::InitCompleted());
  Engine::Time::SetTimeScale(1);
  // One second takes about 60 frames, so 70 are enough even if none of the delay had passed before
  // the pause.
  RunUntil(Initialization::InitCompleted, 70);
  EXPECT_TRUE(Initialization::InitCompleted());
}

}  // namespace
}  // namespace Qub
