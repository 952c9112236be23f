#include "game/world/QubWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ShaderGlobals.h"
#include "game/GameTestSupport.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/player/InputComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/world/EnvironmentSystem.h"

namespace Qub {
namespace {

using Testing::GameTest;

class QubWorldTest : public GameTest {};

// Start-up initialises the world from the loaded save: its seed, the shared generator, the light
// colours for the shaders and the environment's first day; the world systems are forgotten with
// the scene.
TEST_F(QubWorldTest, StartUpInitialisesTheWorldFromTheSave) {
  WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / "Seeded";
  WorldSaveInfo::newWorldInfo = WorldInfo(-1234, "Seeded");
  Engine::ShaderGlobals::Clear();
  GameScenes::Register(std::nullopt);
  Engine::SceneManager::LoadScene(GameScenes::kGame);
  RunUntil(Initialization::InitCompleted);
  ASSERT_TRUE(Initialization::InitCompleted());

  const QubWorld* world = QubWorld::Instance();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->Seed, -1234);
  EXPECT_NE(QubWorld::Random, nullptr);
  ASSERT_NE(QubWorld::Environment, nullptr);
  EXPECT_EQ(QubWorld::Environment->Weather, Weather::Day);
  EXPECT_FALSE(Engine::ShaderGlobals::GetVectorArray("lightColors").empty());

  // The player's position is its eye's cell, halves to even: the eye sits half a unit up.
  Engine::GameObject::FindWithTag("Player")->GetComponent<InputComponent>()->Teleport({2.5f, 70, -3.5f});
  EXPECT_EQ(QubWorld::GetPlayerPosition(), Engine::Int3(2, 70, -4));

  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(1);
  EXPECT_EQ(QubWorld::Environment, nullptr);
}

}  // namespace
}  // namespace Qub
