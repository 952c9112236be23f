/*
 * Checks that one GameManager at a time is registered: a second one takes its own object down and
 * logs an error, and destroying the first or reloading the scene clears or replaces the
 * registration. Each test builds its scene in a registered callback and runs frames before it
 * looks at the result.
 */
#include "game/core/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/GameTestSupport.h"

namespace Qub {
namespace {

using Testing::GameTest;

class SingletonTest : public GameTest {};

TEST_F(SingletonTest, SecondManagerDestroysItsObjectAndTheFirstStaysRegistered) {
  Engine::LogCapture log;
  Engine::GameObject* first = nullptr;
  // A handle and not a raw pointer, because the object is gone by the time the test asks about it.
  Engine::Handle<Engine::GameObject> second;
  Engine::SceneManager::RegisterScene(0, "Managers", [&](Engine::Scene& scene) {
    first = scene.CreateGameObject("First");
    first->AddComponent<GameManager>();
    Engine::GameObject* duplicate = scene.CreateGameObject("Second");
    duplicate->AddComponent<GameManager>();
    second = duplicate;
  });
  Engine::SceneManager::LoadScene(0);
  RunFrames(2);

  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->gameObject(), first);
  EXPECT_FALSE(second.IsAlive());
  // The message names the losing object and says that the singleton already exists.
  EXPECT_EQ(log.Count("<color=#FF0000><b>Second (GameManager) 单例已经存在</b></color>"), 1);

  Engine::Destroy(first);
  RunFrames(1);
  EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(SingletonTest, ReloadRegistersAFreshManager) {
  Engine::SceneManager::RegisterScene(0, "Managers", [](Engine::Scene& scene) {
    scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  });
  Engine::SceneManager::LoadScene(0);
  RunFrames(1);
  // A new manager could be given the old one's address, so comparing pointers would prove nothing;
  // the handle tells whether this very object still lives.
  Engine::Handle<GameManager> before = GameManager::Instance();
  ASSERT_TRUE(before.IsAlive());

  Engine::SceneManager::LoadScene(0);
  RunFrames(1);
  EXPECT_FALSE(before.IsAlive());
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_TRUE(GameManager::Instance()->isActiveAndEnabled());
}

}  // namespace
}  // namespace Qub
