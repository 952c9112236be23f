/*
 * Recycles objects through a list of handles used as a stack: Release parks an object and appends
 * it, and Get takes the one parked last. The handles do not own the objects; the tree under the
 * root does, so an idle object can vanish at any time. Get and Prewarm therefore purge dead
 * handles before they rely on the list.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/LogTag.h"

#include <algorithm>

namespace {

constexpr Engine::LogTag ObjectPoolLog("ObjectPool", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

ObjectPool::ObjectPool(Template templ, std::string name, Transform* parent)
    : source(std::move(templ)), rootObject(GameObject::Create(std::move(name), parent)) {}

ObjectPool::~ObjectPool() { DestroyImmediate(rootObject.Get()); }

GameObject* ObjectPool::Get(Vec3 position, Quat rotation, Transform* parent) {
  DropDead();
  if (idle.empty()) return Instantiate(source, position, rotation, parent);
  GameObject* object = idle.back().Get();
  idle.pop_back();
  Transform* placed = object->transform();
  placed->SetParent(parent, false);
  // SetParent with null leaves the object in the scene of the pool's root, which need not be the
  // active one.
  if (!parent) SceneManager::MoveGameObjectToScene(object, SceneManager::GetActiveScene());
  // Posed while still inactive, so code that runs on activation sees the final pose.
  placed->SetPositionAndRotation(position, rotation);
  object->SetActive(true);
  return object;
}

void ObjectPool::Release(GameObject* object) {
  if (!object) return;
  Handle<GameObject> entry(object);
  // A second entry for one object would let two later Get calls hand out the same object.
  if (std::find(idle.begin(), idle.end(), entry) != idle.end()) return;
  object->SetActive(false);
  if (rootObject) {
    object->transform()->SetParent(rootObject->transform(), false);
  } else {
    ObjectPoolLog.Warn("the root is gone; '" + object->name() + "' is destroyed on release");
    Destroy(object);
    return;
  }
  idle.push_back(entry);
}

void ObjectPool::Prewarm(int count) {
  DropDead();
  if (!rootObject) return;
  // With 2 idle and a count of 5, three are made; a count of 2 or less makes none.
  while (idleCount() < count) {
    GameObject* made = InstantiateInactive(source, rootObject->transform());
    // A failing template never raises the idle count, so going on would loop forever.
    if (!made) return;
    idle.emplace_back(made);
  }
}

int ObjectPool::idleCount() const {
  return static_cast<int>(std::count_if(idle.begin(), idle.end(), [](auto& h) { return h.IsAlive(); }));
}

Transform* ObjectPool::root() const {
  GameObject* object = rootObject.Get();
  return object ? object->transform() : nullptr;
}

void ObjectPool::DropDead() {
  std::erase_if(idle, [](auto& h) { return !h.IsAlive(); });
}

}  // namespace Engine
