/*
 * Drives the registered scenes through whole frames and checks which one is active and what it
 * holds. Each test registers the scenes first, with or without a direct world, then loads one by
 * its index and lets frames pass, because a load takes effect while frames run and not at the
 * call. The tests follow the way from boot to menu or game, the asset system that outlives scene
 * changes, and the objects of the game scene.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/GameTestSupport.h"
#include "game/player/InputComponent.h"
#include "game/world/QubWorld.h"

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
  RunFrames(2);
  EXPECT_EQ(ActiveIndex(), GameScenes::kBoot);
  RunUntil([this] { return ActiveIndex() == GameScenes::kMenu; }, 100);
  // The wait above stops after 100 frames at the latest and its result is not used; these further
  // frames show that the menu is reached and also stays.
  RunFrames(5);
  EXPECT_EQ(ActiveIndex(), GameScenes::kMenu);
}

TEST_F(GameScenesTest, OneAssetSystemServesEveryScene) {
  // Capturing starts before the registration, so an error logged anywhere on the way from boot
  // through game to menu fails the last check.
  Engine::LogCapture log;
  GameScenes::Register(GameScenes::DirectWorld{"Alpha", std::nullopt});
  Engine::SceneManager::LoadScene(GameScenes::kBoot);
  RunFrames(1);
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(assets->BundleLoadCompleted());
  RunUntil([this] { return ActiveIndex() == GameScenes::kGame; }, 100);
  ASSERT_EQ(ActiveIndex(), GameScenes::kGame);
  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(2);
  // The same pointer after two scene changes means that the system was carried over, and the
  // texture load below shows that its bundle still serves objects.
  EXPECT_EQ(Lumo::AssetSystem::Instance(), assets);
  EXPECT_NE(assets->LoadObject<Engine::Texture2D>("Assets/Res/MainBundle/Textures/Blocks.png"), nullptr);
  EXPECT_EQ(log.Count("Error"), 0);
}

TEST_F(GameScenesTest, DirectWorldEntersTheGameOnceAndLeavingItStaysInTheMenu) {
  GameScenes::Register(GameScenes::DirectWorld{"Alpha", 42u});
  Engine::SceneManager::LoadScene(GameScenes::kBoot);
  RunUntil([this] { return ActiveIndex() == GameScenes::kGame; }, 100);

  // The direct world is still registered here, so a menu that entered it on each visit would leave
  // again within the five frames.
  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(5);
  EXPECT_EQ(ActiveIndex(), GameScenes::kMenu);
}

// The game scene holds the world object with the registered streaming radius, the player and the
// main camera it drives (an object of its own, so the body's physics steps do not shake it).
TEST_F(GameScenesTest, GameSceneHoldsTheWorldAndThePlayerWithTheMainCamera) {
  GameScenes::Register(std::nullopt, 3);
  Engine::SceneManager::LoadScene(GameScenes::kGame);
  RunFrames(1);
  ASSERT_NE(QubWorld::Instance(), nullptr);
  EXPECT_EQ(QubWorld::Instance()->RenderDistance, 3);
  Engine::GameObject* player = Engine::GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(Engine::Camera::main(), nullptr);
  EXPECT_NE(player->GetComponent<InputComponent>(), nullptr);
  EXPECT_FALSE(Engine::Camera::main()->transform()->IsChildOf(player->transform()));
}

}  // namespace
}  // namespace Qub
