#include "game/core/GameManager.h"

#include <filesystem>

#include "engine/files/SaveFile.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using GameManagerTest = Testing::GameTest;

// R saves at once, also while start-up is still running (the auto-save has not begun).
TEST_F(GameManagerTest, KeyRSavesTheWorldBeforeStartUpHasFinished) {
  Engine::LogCapture log;
  GameScenes::Register(GameScenes::DirectWorld{"Keys", 9u});
  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunUntil([] { return SaveDataManager::Instance() && SaveDataManager::Instance()->isInit; }, 30);
  ASSERT_FALSE(Initialization::InitCompleted());
  ASSERT_EQ(log.Count("存档更新"), 0);

  auto& input = Engine::InputSystem::Main();
  input.SetVirtualControl("<Keyboard>/r", 1.0f);
  RunFrames(1);
  EXPECT_EQ(log.Count("存档更新"), 1);
  {
    auto opened = Engine::SaveFile::Open(WorldSaveInfo::DirectoryName() / "Keys",
                                         Engine::SaveFile::Mode::OpenExisting);
    ASSERT_TRUE(opened.file);
    EXPECT_EQ(opened.file->Load("WorldInfo").status, Engine::SaveFile::LoadStatus::Found);
  }

  // Held down, it saves only once; pressed again, once more.
  RunFrames(3);
  input.SetVirtualControl("<Keyboard>/r", 0.0f);
  RunFrames(1);
  EXPECT_EQ(log.Count("存档更新"), 1);
  input.SetVirtualControl("<Keyboard>/r", 1.0f);
  RunFrames(1);
  EXPECT_EQ(log.Count("存档更新"), 2);
}

// Losing the focus (the game sent to the background) saves and checkpoints: the world file is
// complete without its log.
TEST_F(GameManagerTest, LosingTheFocusSavesWithACheckpoint) {
  Engine::LogCapture log;
  GameScenes::Register(GameScenes::DirectWorld{"Away", 9u});
  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  ASSERT_TRUE(RunUntil(Initialization::InitCompleted, 60 * 60));
  const int saves = log.Count("存档更新");
  Engine::InputSystem::Main().SetFocused(false);
  RunFrames(2);
  EXPECT_EQ(log.Count("存档更新"), saves + 1) << "one save for one loss of focus";
  const auto wal = WorldSaveInfo::DirectoryName() / "Away-wal";
  EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
  Engine::InputSystem::Main().SetFocused(true);
  RunFrames(1);
}

}  // namespace
}  // namespace Qub
