#pragma once
// The components of one type across the active scene. Main thread only.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

// Every T on the active scene's active objects, root by root, depth first.
template <class T>
std::vector<T*> ComponentsInActiveScene() {
  std::vector<T*> found;
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
    for (T* each : root->GetComponentsInChildren<T>()) found.push_back(each);
  return found;
}

}  // namespace Engine
