#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "engine/core/SceneManager.h"
#include "game/GameTestSupport.h"

namespace Qub {
namespace {

using Testing::GameTest;

class GameScenesTest : public GameTest {
protected:
  int ActiveIndex() { return Engine::SceneManager::GetActiveScene().buildIndex(); }
};

TEST_F(GameScenesTest, BootHandsOverToTheMenuWhichStaysWithoutADirectWorld) {
  GameScenes::Register(std::nullopt);
  Engine::SceneManager::LoadScene(GameScenes::kBoot);
  RunFrames(1);
  EXPECT_EQ(ActiveIndex(), GameScenes::kBoot);
  RunFrames(1);
  EXPECT_EQ(ActiveIndex(), GameScenes::kMenu);
  RunFrames(5);
  EXPECT_EQ(ActiveIndex(), GameScenes::kMenu);
}

TEST_F(GameScenesTest, OneAssetSystemServesEveryScene) {
  Engine::LogCapture log;
  GameScenes::Register(GameScenes::DirectWorld{"Alpha", std::nullopt});
  Engine::SceneManager::LoadScene(GameScenes::kBoot);
  RunFrames(1);
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(assets->BundleLoadCompleted());
  RunFrames(3);
  ASSERT_EQ(ActiveIndex(), GameScenes::kGame);
  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(2);
  EXPECT_EQ(Lumo::AssetSystem::Instance(), assets);
  EXPECT_NE(assets->LoadObject<Engine::Texture2D>("Assets/Res/MainBundle/Textures/Blocks.png"), nullptr);
  EXPECT_EQ(log.Count("Error"), 0);
}

TEST_F(GameScenesTest, DirectWorldEntersTheGameOnceAndLeavingItStaysInTheMenu) {
  GameScenes::Register(GameScenes::DirectWorld{"Alpha", 42u});
  Engine::SceneManager::LoadScene(GameScenes::kBoot);
  RunFrames(3);
  EXPECT_EQ(ActiveIndex(), GameScenes::kGame);

  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(5);
  EXPECT_EQ(ActiveIndex(), GameScenes::kMenu);
}

}  // namespace
}  // namespace Qub
