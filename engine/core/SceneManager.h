#pragma once
// The loaded scenes and the build list. Scenes are registered by build index with a function
// that builds their objects; a load takes effect at the end of the frame (FrameLoop calls
// ProcessSceneChange): the scenes that were loaded are unloaded (OnDisable, OnDestroy), the
// new one is built and then activated (Awake, OnEnable), and the scene-loaded listeners run.
// Objects moved by DontDestroyOnLoad live in a scene of their own that no load unloads.
// Process-wide state; main thread only.

#include "engine/core/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

class SceneManager {
public:
  // Builds the objects of a scene into the scene it is given (not loaded yet while it runs).
  using BuildFunction = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene&)>;

  // Adds (or replaces) the scene with this build index.
  static void RegisterScene(int buildIndex, std::string name, BuildFunction build);
  // True when a scene has this build index.
  static bool HasScene(int buildIndex);

  // Switches to that scene at the end of the frame: the old scenes are destroyed first, then
  // the new one is built. An unknown index is logged and ignored. Requests are served in order.
  static void LoadScene(int buildIndex);
  // Like LoadScene, but the new scene is built while the old one still runs, and the switch
  // waits for allowSceneActivation. Returns the shared progress, or null (logged) for an
  // unknown index.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // The scene new objects go to: the loaded scene, or the one being built while a build
  // function or template runs; an empty "Untitled" scene before any load.
  static Scene& GetActiveScene();
  // The loaded scenes (active scene first, then the DontDestroyOnLoad scene if it exists).
  static std::vector<Scene*> GetLoadedScenes();
  // Moves a root object (and its children) into the scene that survives loads; for a child
  // object this is logged and ignored.
  static void DontDestroyOnLoad(GameObject* object);
  // Moves a root object into another loaded scene; for a child object this is logged and
  // ignored.
  static void MoveGameObjectToScene(GameObject* object, Scene& scene);

  // Calls listener after each scene load with the new scene; returns an id for Unsubscribe.
  static int SubscribeSceneLoaded(LoadedListener listener);
  // Stops calling the listener with that id; safe from within a listener.
  static void UnsubscribeSceneLoaded(int id);

  // Serves the pending load requests. Called by the frame loop after the deferred destroys.
  static void ProcessSceneChange();
  // Destroys every scene with OnDisable/OnDestroy and forgets the build list, the requests and
  // the listeners: a fresh process (tests, and at shutdown).
  static void Reset();

private:
  friend class BuildScope;
  static void UnloadActive();
  // Makes scene the active one, wakes it and tells the listeners.
  static void ActivateLoaded(std::unique_ptr<Scene> scene);
  // The scene a build is filling, or null.
  static Scene*& BuildingScene();
};

}  // namespace Engine
