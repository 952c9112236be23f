#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components. A root object is
// owned by its scene, a child by its parent's transform; destroy one with Engine::Destroy
// (end of frame) or Engine::DestroyImmediate. Everything here is main-thread only, except
// Watch() whose watch any thread may read.
//
// An object is "active in the hierarchy" when it and all its parents are active. Components
// get their lifecycle calls only while the object is also in a loaded scene, so objects built
// by a template or a scene build function wake up once they are placed.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

class GameObject {
public:
  // Makes an active object, a root of the active scene (of the scene being built while a
  // scene build function or a template runs) or, with a parent, its last child. The scene or
  // parent owns it.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  // Frees components and children without lifecycle calls; use Destroy or DestroyImmediate.
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Name and tag are free text ("Untagged" by default); CompareTag tests the tag.
  const std::string& name() const { return objectName; }
  void SetName(std::string value) { objectName = std::move(value); }
  const std::string& tag() const { return objectTag; }
  void SetTag(std::string value) { objectTag = std::move(value); }
  bool CompareTag(std::string_view value) const { return objectTag == value; }
  // Layer 0..31 (for ray and overlap masks).
  int layer() const { return objectLayer; }
  // Sets the layer; a value outside 0..31 is logged and ignored.
  void SetLayer(int value);

  // Own active flag.
  bool activeSelf() const { return active; }
  // True when this object and every parent are active.
  bool activeInHierarchy() const { return activeInTree; }
  // Sets the own flag; components below get Awake/OnEnable/OnDisable as their state changes.
  void SetActive(bool value);

  // Never null; owned by this object.
  Transform* transform() { return &transformPart; }
  const Transform* transform() const { return &transformPart; }
  // The scene the object belongs to; never null.
  Scene* scene() const { return ownerScene; }
  // Watch that reads false once this object is destroyed.
  LifetimeWatch Watch() const { return lifetime.Watch(); }

  // Adds a component built from the arguments; the object owns it. Awake and OnEnable run
  // before it returns when the object is active in a loaded scene.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T* result = made.get();
    Attach(std::move(made));
    return result;
  }

  // First component castable to T, or null. The object keeps ownership.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components) {
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
  }

  // Every component castable to T, in the order they were added.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components) {
      if (auto* found = dynamic_cast<T*>(c.get())) result.push_back(found);
    }
    return result;
  }

  // First T on this object or a descendant, depth first; inactive objects are skipped
  // unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* result = nullptr;
    VisitTree(includeInactive, [&](const GameObject& o) { return (result = o.GetComponent<T>()) != nullptr; });
    return result;
  }

  // Every T on this object and its descendants, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    VisitTree(includeInactive, [&](const GameObject& o) {
      for (T* c : o.GetComponents<T>()) result.push_back(c);
      return false;
    });
    return result;
  }

  // First T on this object or the nearest parent that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject()) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // First active object with this name in the loaded scenes, or null; a name with '/' is a
  // path from a root object ("Canvas/Panel/Button").
  static GameObject* Find(std::string_view name);
  // First active object with this tag in the loaded scenes, or null.
  static GameObject* FindWithTag(std::string_view tag);
  // Every active object with this tag in the loaded scenes.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class Behaviours;
  friend class SceneManager;

  GameObject(std::string name, Scene& scene);

  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy for this subtree and brings every component in line.
  void RefreshTree();
  // Visits this object and its descendants depth first until visit returns true (then true).
  bool VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
  // VisitTree(false, ...) over every root of the loaded scenes, in scene order.
  static void VisitLoaded(const std::function<bool(const GameObject&)>& visit);
  GameObject* ParentObject() const;
  // The list that owns this object: its parent's children or its scene's roots.
  std::vector<std::unique_ptr<GameObject>>& OwnerList();
  // Removes this object from its owner list and hands over its ownership.
  std::unique_ptr<GameObject> TakeFromOwner();
  // Points this subtree at another scene.
  void SetSceneOfTree(Scene& scene);
  // Marks this subtree as destroyed at the end of the frame, so updates skip it.
  void MarkDestroyRequested();
  // OnDisable/OnDestroy for the subtree, frees it. Used by DestroyImmediate.
  void DestroyNow();
  void DestroyComponentNow(Component* component);

  std::string objectName;
  std::string objectTag = "Untagged";
  int objectLayer = 0;
  bool active = true;
  bool activeInTree = true;
  bool destroying = false;
  bool destroyRequested = false;
  Scene* ownerScene;
  Transform transformPart;
  std::vector<std::unique_ptr<Component>> components;
  Lifetime lifetime;
};

}  // namespace Engine
