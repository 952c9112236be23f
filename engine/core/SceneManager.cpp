/*
 * Queues scene loads and carries them out in ProcessSceneChange, so a load requested by running
 * code does not replace the scene underneath it. LoadScene and LoadSceneAsync check the index and
 * append a request; the switch itself goes through Build, UnloadActive and ActivateLoaded. A plain
 * load unloads the old scene and then builds, while an async load builds first. All of it shares
 * one State, whose building pointer, when set, makes GetActiveScene answer with the scene under
 * construction.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Behaviours.h"
#include "engine/core/detail/BuildScope.h"
#include "engine/log/Log.h"
#include "engine/log/LogTag.h"

#include <deque>
#include <map>
#include <utility>

namespace {

constexpr Engine::LogTag SceneManagerLog("SceneManager", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {
namespace {

struct Registration {
  std::string name;
  SceneManager::BuildFunction build;
};

// One pending load. A plain load carries an operation too, although no caller receives it, so
// ProcessSceneChange can treat both kinds alike.
struct Request {
  int buildIndex;
  bool async;
  std::shared_ptr<AsyncOperation> operation;
  std::unique_ptr<Scene> built;  // async loads: built, waiting for activation
};

struct State {
  std::map<int, Registration> registry;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;  // DontDestroyOnLoad
  Scene* building = nullptr;          // new objects go here while a build function runs
  std::deque<Request> requests;
  std::vector<std::pair<int, SceneManager::LoadedListener>> listeners;
  int nextListenerId = 1;
};

// Never destroyed: objects torn down at exit must not outlive the state they unregister from.
State& S() {
  static State* state = new State;
  return *state;
}

std::unique_ptr<Scene> Build(int buildIndex) {
  State& s = S();
  // A copy, because the build function may call RegisterScene and replace the very entry that is
  // running.
  const Registration entry = s.registry.at(buildIndex);
  auto scene = std::make_unique<Scene>(entry.name, buildIndex);
  BuildScope scope(*scene);
  try {
    entry.build(*scene);
  } catch (const std::exception& e) {
    // The scene is still returned with whatever was made before the exception, and it is activated
    // like a complete one.
    Log::Error("Scene '" + entry.name + "' (build index " + std::to_string(buildIndex) +
               "): build failed: " + e.what());
  }
  return scene;
}

}  // namespace

void SceneManager::UnloadActive() {
  State& s = S();
  if (!s.active) return;
  // Unloaded while still the active scene, so teardown code that asks for the active scene gets
  // this one rather than a new "Untitled" scene.
  s.active->Unload();
  s.active.reset();
}

void SceneManager::ActivateLoaded(std::unique_ptr<Scene> scene) {
  State& s = S();
  // Installed before Activate, so Awake code that asks for the active scene gets the new one.
  s.active = std::move(scene);
  Scene& loaded = *s.active;
  loaded.Activate();
  // Listeners may subscribe or unsubscribe while this runs, so a copy is walked. One removed
  // during the loop is still called this time; one added waits for the next load.
  auto listeners = s.listeners;
  for (auto& [id, listener] : listeners) {
    try {
      listener(loaded);
    } catch (const std::exception& e) {
      SceneManagerLog.Error("scene-loaded listener failed for '" + loaded.name() +
                            "': " + e.what());
    }
  }
}

namespace {

bool CheckIndex(int buildIndex, const char* caller) {
  if (S().registry.count(buildIndex)) return true;
  Log::Error(std::string("SceneManager.") + caller + ": no scene has build index " +
             std::to_string(buildIndex));
  return false;
}

}  // namespace

Scene*& SceneManager::BuildingScene() { return S().building; }

void SceneManager::RegisterScene(int buildIndex, std::string name, BuildFunction build) {
  S().registry[buildIndex] = Registration{std::move(name), std::move(build)};
}

bool SceneManager::HasScene(int buildIndex) { return S().registry.count(buildIndex) != 0; }

void SceneManager::LoadScene(int buildIndex) {
  if (!CheckIndex(buildIndex, "LoadScene")) return;
  S().requests.push_back(Request{buildIndex, false, std::make_shared<AsyncOperation>(), nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!CheckIndex(buildIndex, "LoadSceneAsync")) return nullptr;
  auto operation = std::make_shared<AsyncOperation>();
  S().requests.push_back(Request{buildIndex, true, operation, nullptr});
  return operation;
}

Scene& SceneManager::GetActiveScene() {
  State& s = S();
  if (s.building) return *s.building;
  if (!s.active) {
    // Made on demand and activated at once, so objects created before the first load can wake. The
    // first load unloads it like any other active scene.
    s.active = std::make_unique<Scene>("Untitled", -1);
    s.active->Activate();
  }
  return *s.active;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() {
  State& s = S();
  std::vector<Scene*> result;
  if (s.active && s.active->isLoaded()) result.push_back(s.active.get());
  if (s.persistent && s.persistent->isLoaded()) result.push_back(s.persistent.get());
  return result;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  State& s = S();
  if (!s.persistent) {
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    s.persistent->Activate();
  }
  MoveGameObjectToScene(object, *s.persistent);
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene& scene) {
  if (!object || object->scene() == &scene || object->destroying) return;
  if (object->transform()->parent()) {
    SceneManagerLog.Warn("'" + object->name() + "' is not a root object; only root objects " +
                         "move between scenes");
    return;
  }
  // Ownership passes from the old list through held to the new one. RefreshTree comes last, when
  // owner and scene agree, because the move can change whether the tree should be awake, as when
  // it leaves a staging scene that is not loaded.
  std::unique_ptr<GameObject> held = object->TakeFromOwner();
  object->SetSceneOfTree(scene);
  scene.roots.push_back(std::move(held));
  object->RefreshTree();
}

int SceneManager::SubscribeSceneLoaded(LoadedListener listener) {
  State& s = S();
  s.listeners.emplace_back(s.nextListenerId, std::move(listener));
  // Returns the id just stored and then advances: the first listener gets 1 and the next gets 2.
  // Ids are not reused until Reset.
  return s.nextListenerId++;
}

void SceneManager::UnsubscribeSceneLoaded(int id) {
  auto& listeners = S().listeners;
  std::erase_if(listeners, [&](auto& entry) { return entry.first == id; });
}

void SceneManager::ProcessSceneChange() {
  State& s = S();
  while (!s.requests.empty()) {
    // Taken out of the queue: listeners and OnDestroy calls may queue more loads.
    Request request = std::move(s.requests.front());
    s.requests.pop_front();
    // An index that was valid when queued may be gone: OnDestroy code can queue a load during
    // Reset, after the queue is cleared and before the registry is. The operation is marked done
    // so that nobody waits on it forever.
    if (!s.registry.count(request.buildIndex)) {
      CheckIndex(request.buildIndex, "ProcessSceneChange");
      request.operation->done = true;
      continue;
    }
    // Built once. A request that was put back keeps its scene, so later calls only look at
    // allowActivation again.
    if (request.async && !request.built) {
      request.built = Build(request.buildIndex);
      request.operation->currentProgress = 0.9f;
    }
    if (!request.operation->allowActivation) {
      // Back at the front, so requests behind it wait as well and the order holds.
      s.requests.push_front(std::move(request));
      return;
    }
    UnloadActive();
    if (!request.async) request.built = Build(request.buildIndex);
    request.operation->currentProgress = 1;
    // Set before activation, so Awake code and listeners already see the operation as done.
    request.operation->done = true;
    ActivateLoaded(std::move(request.built));
  }
}

void SceneManager::Reset() {
  State& s = S();
  s.requests.clear();
  UnloadActive();
  if (s.persistent) {
    s.persistent->Unload();
    s.persistent.reset();
  }
  s.registry.clear();
  s.listeners.clear();
  s.nextListenerId = 1;
  // Cleared last, since Unload still needs Behaviours to destroy the objects.
  Behaviours::Get().Clear();
}

}  // namespace Engine
