/*
 * Runs the stored chooser at start; any negative answer, not only -1, loads nothing.
 */
#include "game/scenes/SceneLoader.h"

#include "engine/core/SceneManager.h"

namespace Qub {

void SceneLoader::Start() {
  const int next = decide();
  if (next >= 0) Engine::SceneManager::LoadScene(next);
}

}  // namespace Qub
