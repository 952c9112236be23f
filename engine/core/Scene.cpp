/*
 * Owns the root objects of a scene and drives their waking and teardown. Activate sets the loaded
 * flag before it refreshes the roots, and Unload clears the flag before it destroys them from the
 * front. Both allow for lifecycle code that changes the root list while they work.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/Behaviours.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex)
    : sceneName(std::move(name)), index(buildIndex), physicsWorld(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
  // One at a time: teardown code may still reach this list.
  while (!roots.empty()) {
    std::unique_ptr<GameObject> last = std::move(roots.back());
    roots.pop_back();
  }
}

GameObject* Scene::CreateGameObject(std::string name) {
  roots.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this)));
  return roots.back().get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> result;
  result.reserve(roots.size());
  for (auto& root : roots) result.push_back(root.get());
  return result;
}

void Scene::Activate() {
  loaded = true;
  // Waking one root may destroy or move another, so handles to a snapshot are walked, and a root
  // that died or changed scene is skipped.
  std::vector<Handle<GameObject>> woken;
  for (auto& root : GetRootGameObjects()) woken.emplace_back(root);
  for (auto& root : woken) {
    if (GameObject* o = root.Get(); o && o->scene() == this) o->RefreshTree();
  }
}

void Scene::Unload() {
  loaded = false;
  while (!roots.empty()) {
    GameObject* first = roots.front().get();
    Behaviours::Get().DestroyNow(first);
    // The loop advances only when DestroyNow takes the root off the list; a root still in front
    // would keep it spinning, so the rest is left to the destructor.
    if (!roots.empty() && roots.front().get() == first) {
      Log::Error("Scene '" + sceneName + "': root '" + first->name() +
                 "' was already being destroyed while the scene unloaded");
      break;
    }
  }
}

}  // namespace Engine
