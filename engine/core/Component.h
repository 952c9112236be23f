#pragma once
// The base of every behaviour attached to a GameObject. The engine calls the virtual lifecycle
// methods on the main thread:
//   Awake       once, when the object is first active in a loaded scene (at AddComponent time
//               if it already is), even if the component itself is disabled;
//   OnEnable    after Awake, and each time the component becomes enabled and active;
//   Start       once, before the first Update, in the update pass after it was added;
//   FixedUpdate each fixed step; Update each frame; LateUpdate each frame after Update;
//   OnDisable   when it stops being enabled and active (also before OnDestroy);
//   OnDestroy   when it is destroyed, if Awake ran;
//   OnCollisionEnter/Stay/Exit, OnTriggerEnter/Stay/Exit after each physics step, for the
//               contacts of a collider on its object (see PhysicsWorld), while it is enabled;
//   OnSceneChanged when its object moved to another scene (DontDestroyOnLoad,
//               MoveGameObjectToScene, SetParent under another scene's object), before the
//               move's own OnEnable/OnDisable.
// Updates run in creation order. An exception thrown by a lifecycle method is logged with the
// component and object names and the frame goes on.
// Components are made by GameObject::AddComponent and owned by their object; gameObject() and
// transform() are valid from Awake on (not yet in the constructor).

#include "engine/core/Lifetime.h"

#include <cstdint>

namespace Engine {

class GameObject;
class Transform;
class Behaviours;
class Collider;
class PhysicsWorld;
struct Collision;

class Component {
public:
  // Made by GameObject::AddComponent only.
  Component() = default;
  // Leaves the update order; the lifetime ends. No lifecycle calls here.
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The object this component is attached to; never null after AddComponent. Main thread.
  GameObject* gameObject() const { return owner; }
  // The transform of that object. Main thread.
  Transform* transform() const;
  // Own enabled flag (the object may still be inactive). Main thread.
  bool enabled() const { return enabledSelf; }
  // Enables or disables the component, calling OnEnable/OnDisable when the effective state
  // changes. Main thread.
  void SetEnabled(bool value);
  // True while enabled, active in the hierarchy and OnEnable has run. Main thread.
  bool isActiveAndEnabled() const { return enableCalled; }
  // Watch that reads false once this component is destroyed. Any thread may read the watch.
  LifetimeWatch Watch() const { return lifetime.Watch(); }

  // First component of type T on the same object (see GameObject::GetComponent); needs
  // engine/core/GameObject.h. Main thread.
  template <class T, class G = GameObject>
  T* GetComponent() const {
    return static_cast<G*>(owner)->template GetComponent<T>();
  }

protected:
  // Lifecycle hooks; see the top of this file for when each runs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnSceneChanged() {}
  // What a collider of this object touched (a body, a box, voxel cells) or, for a trigger
  // pair, overlapped; the arguments are valid during the call.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

private:
  friend class GameObject;
  friend class Behaviours;
  friend class PhysicsWorld;

  // Brings the lifecycle in line with the current state: Awake when first live, then
  // OnEnable/OnDisable when the effective enabled state differs from the last call.
  void Refresh();
  // Destroy in two steps so a whole tree is disabled before any of it sees OnDestroy:
  // OnDisable if it was enabled, then OnDestroy if Awake ran and the lifetime ends.
  void BeginDestroy();
  void FinishDestroy();

  GameObject* owner = nullptr;
  Lifetime lifetime;
  std::int64_t registryIndex = -1;
  bool enabledSelf = true;
  bool awoken = false;
  bool enableCalled = false;
  bool started = false;
  bool destroying = false;
  bool destroyRequested = false;
};

}  // namespace Engine
