#pragma once
// Engine-internal: while one lives, SceneManager::GetActiveScene() answers the scene being
// built, so objects that build code makes without a parent land there. Main thread only.

namespace Engine {

class Scene;

class BuildScope {
public:
  explicit BuildScope(Scene& scene);
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

private:
  Scene* outer;
};

}  // namespace Engine
