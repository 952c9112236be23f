/*
 * Swaps the building scene on construction and puts the previous one back on destruction, so
 * scopes can nest.
 */
#include "engine/core/detail/BuildScope.h"

#include "engine/core/SceneManager.h"

namespace Engine {

BuildScope::BuildScope(Scene& scene) : outer(SceneManager::BuildingScene()) {
  SceneManager::BuildingScene() = &scene;
}

BuildScope::~BuildScope() { SceneManager::BuildingScene() = outer; }

}  // namespace Engine
