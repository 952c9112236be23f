#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/Initialization.h"
#include "game/scenes/SceneLoader.h"

namespace Qub {

std::optional<GameScenes::DirectWorld> GameScenes::pending;

namespace {

void BuildBoot(Engine::Scene& scene) {
  scene.CreateGameObject("Boot")->AddComponent<SceneLoader>([] { return GameScenes::kMenu; });
}

void BuildMenu(Engine::Scene& scene) {
  scene.CreateGameObject("Menu")->AddComponent<SceneLoader>(
      [] { return GameScenes::TakeDirectWorld() ? GameScenes::kGame : -1; });
}

void BuildGame(Engine::Scene& scene) {
  scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  scene.CreateGameObject("Initialization")->AddComponent<Initialization>();
}

}  // namespace

void GameScenes::Register(std::optional<DirectWorld> directWorld) {
  pending = directWorld && !directWorld->name.empty() ? std::move(directWorld) : std::nullopt;
  Engine::SceneManager::RegisterScene(kBoot, "Boot", BuildBoot);
  Engine::SceneManager::RegisterScene(kMenu, "Menu", BuildMenu);
  Engine::SceneManager::RegisterScene(kGame, "Game", BuildGame);
}

std::optional<GameScenes::DirectWorld> GameScenes::TakeDirectWorld() {
  return std::exchange(pending, std::nullopt);
}

}  // namespace Qub
