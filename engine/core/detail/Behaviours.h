#pragma once
// Engine-internal: every live component in creation order, the ones still waiting for Start,
// and the destroys queued for the end of the frame. The frame loop runs the passes; GameObject
// registers components. Main thread only.

#include "engine/core/Handle.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class GameObject;

class Behaviours {
public:
  // The process-wide instance (never destroyed, so teardown order at exit does not matter).
  static Behaviours& Get();

  // Adds a component at the end of the update order and to the Start queue.
  void Register(Component* component);
  // Takes a component out of the update order (safe during a pass).
  void Unregister(Component* component);

  // Start for every queued component that is active and enabled; those added meanwhile wait
  // for the next pass.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();

  // Queues a destroy for RunDestroys; the target is skipped by updates from now on.
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  // Destroys everything queued, including what the OnDestroy calls queue.
  void RunDestroys();
  // Destroys now: OnDisable then OnDestroy, then frees it.
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);

  // Calls one lifecycle method, logging an exception with the component and object names.
  static void Invoke(Component* component, void (Component::*method)(), const char* what);

  // Forgets every queue (the objects themselves belong to their scenes). Tests.
  void Clear();

private:
  struct PendingDestroy {
    Handle<GameObject> object;
    Handle<Component> component;
  };

  void RunPass(void (Component::*method)(), const char* what);
  void Compact();

  std::vector<Component*> components;  // null where one was removed
  std::int64_t removed = 0;
  int passDepth = 0;
  std::vector<Handle<Component>> startQueue;
  std::vector<PendingDestroy> destroyQueue;
};

}  // namespace Engine
