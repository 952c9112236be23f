// Main-thread cost of the scene machinery on its own: a frame of the update passes over many
// live components, and the pool round trip that chunk objects make as they stream in and out.

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

// Does a little work each frame, as most game components do.
class Spinner : public Component {
public:
  float angle = 0;

protected:
  void Update() override { angle += Time::deltaTime(); }
  void LateUpdate() override { benchmark::DoNotOptimize(angle); }
};

void BM_FrameOfUpdates(benchmark::State& state) {
  SceneManager::Reset();
  Time::Reset();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* object = GameObject::Create("Spinner");
    object->AddComponent<Spinner>();
    if (i % 4 == 0) object->SetActive(false);  // some asleep, as in a real scene
  }
  FrameLoop loop(FramePacing::Unpaced);
  for (auto _ : state) loop.RunFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  SceneManager::Reset();
}
BENCHMARK(BM_FrameOfUpdates)->Arg(1000)->Arg(10000);

void BM_PoolGetAndRelease(benchmark::State& state) {
  SceneManager::Reset();
  Template chunk = [](Scene& scene) {
    GameObject* root = scene.CreateGameObject("Chunk");
    root->AddComponent<Spinner>();
    for (const char* part : {"Opaque", "Water", "Plants"}) {
      GameObject::Create(part, root->transform())->AddComponent<Spinner>();
    }
    return root;
  };
  ObjectPool pool(chunk, "Chunks");
  pool.Prewarm(200);
  std::vector<GameObject*> inUse;
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) inUse.push_back(pool.Get(Vec3(i * 16, 0, 0), Quat(1, 0, 0, 0)));
    for (GameObject* object : inUse) pool.Release(object);
    inUse.clear();
  }
  state.SetItemsProcessed(state.iterations() * 16);
  SceneManager::Reset();
}
BENCHMARK(BM_PoolGetAndRelease);

}  // namespace
