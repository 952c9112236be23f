#pragma once
// A scene: a name, a build index and the root objects it owns. Scenes are made and loaded by
// the SceneManager; components in a scene get lifecycle calls only once it is loaded.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class PhysicsWorld;

class Scene {
public:
  // An empty scene that is not loaded yet; buildIndex -1 for scenes not in the build list.
  Scene(std::string name, int buildIndex);
  // Frees the objects without lifecycle calls; unload through the SceneManager for those.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Name and build index given at registration.
  const std::string& name() const { return sceneName; }
  int buildIndex() const { return index; }
  // True once loaded (activated) and until it starts to unload.
  bool isLoaded() const { return loaded; }

  // Makes an active root object, owned by this scene.
  GameObject* CreateGameObject(std::string name);
  // Number of root objects.
  int rootCount() const { return static_cast<int>(roots.size()); }
  // The root objects in order; the scene keeps ownership.
  std::vector<GameObject*> GetRootGameObjects() const;
  // The colliders of this scene's objects; owned by the scene, which outlives them.
  PhysicsWorld& physics() const { return *physicsWorld; }

private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;

  // Marks the scene loaded and wakes its objects (Awake/OnEnable).
  void Activate();
  // Marks the scene unloaded and destroys its objects with OnDisable/OnDestroy.
  void Unload();

  std::string sceneName;
  int index;
  bool loaded = false;
  std::unique_ptr<PhysicsWorld> physicsWorld;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace Engine
