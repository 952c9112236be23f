#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/files/SaveFile.h"
#include "engine/log/Log.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using AutoSaveTest = Testing::GameTest;

// Chunks this test changes lie far from the player, so the real generator's records round the
// player are not among them.
constexpr int kFarZ = 16 * 1000;

// The whole path: a world named on the command line is loaded by start-up, the saving thread
// writes it every second while another thread keeps changing chunk records (as the generation
// thread does) and the main thread changes the player, and the scene's end saves the rest.
TEST_F(AutoSaveTest, SavesEverySecondWhileAnotherThreadChangesChunks) {
  Engine::LogCapture log;
  GameScenes::Register(GameScenes::DirectWorld{"Direct", 4242u});
  Engine::SceneManager::LoadScene(GameScenes::kBoot);
  RunUntil([] { return Initialization::InitCompleted(); }, 20000);
  ASSERT_TRUE(Initialization::InitCompleted());
  SaveDataManager* save = SaveDataManager::Instance();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->saveAllData.worldInfo, WorldInfo(4242, "Direct"));

  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::thread generation([save, &stop, &written] {
    for (int i = 0; !stop.load(); ++i) {
      ChunkSaveDate record = save->LoadChunkSaveData({16 * (i % 40), 0, kFarZ});
      record.changeBlocks[{i % 16, 10, 0}] = static_cast<std::uint32_t>(i % 250);
      save->SaveChunkSaveData(record);
      written.store(i + 1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  while (log.Count("线程自动存档") < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    save->saveAllData.playerData.savePos.x += 1;
    RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stop.store(true);
  generation.join();
  EXPECT_GE(log.Count("线程自动存档"), 2);
  const int lastX = save->saveAllData.playerData.savePos.x;
  const std::filesystem::path file = save->FilePath();
  EXPECT_EQ(file, std::filesystem::absolute(WorldSaveInfo::DirectoryName() / "Direct"));

  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(2);
  EXPECT_EQ(SaveDataManager::Instance(), nullptr);

  auto opened = Engine::SaveFile::Open(file, Engine::SaveFile::Mode::OpenExisting);
  ASSERT_TRUE(opened.file) << opened.reason;
  const auto chunks = opened.file->Load("MainWorld");
  ASSERT_EQ(chunks.status, Engine::SaveFile::LoadStatus::Found);
  std::size_t far = 0;
  for (const auto& each : chunks.value) far += ChunkSaveDate::FromJson(each).position.z == kFarZ ? 1 : 0;
  EXPECT_EQ(far, static_cast<std::size_t>(std::min(written.load(), 40)));
  const auto player = opened.file->Load("PlayerData");
  EXPECT_EQ(player.value.at("savePos").at(0).get<int>(), lastX) << "the last save holds the last state";
}

}  // namespace
}  // namespace Qub
