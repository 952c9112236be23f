#pragma once
// The progress of a scene load started with SceneManager::LoadSceneAsync. Shared between the
// caller and the SceneManager, which advances it at the end of frames. Main thread only.

namespace Engine {

class AsyncOperation {
public:
  // 0 when requested, 0.9 once the scene is built and waiting to be activated, 1 when done.
  float progress() const { return currentProgress; }
  // True once the new scene is loaded and active.
  bool isDone() const { return done; }
  // When false the load stops at 0.9 and the old scene stays until it is set true again.
  bool allowSceneActivation() const { return allowActivation; }
  void SetAllowSceneActivation(bool value) { allowActivation = value; }

private:
  friend class SceneManager;
  float currentProgress = 0;
  bool done = false;
  bool allowActivation = true;
};

}  // namespace Engine
