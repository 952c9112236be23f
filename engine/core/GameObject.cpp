/*
 * Keeps the tree of scene objects consistent while component callbacks change it. Ownership sits
 * in one list per object, the parent's children or the scene's roots, and TakeFromOwner is how an
 * object leaves it. Active state is cached per object and flows from parent to child through
 * RefreshTree, which the searches rely on to skip inactive subtrees. Destruction marks the whole
 * subtree, runs the callbacks, ends the lifetimes and only then frees memory, so the order of
 * those steps matters.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/Behaviours.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace Engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  if (!parent) return SceneManager::GetActiveScene().CreateGameObject(std::move(name));
  GameObject& above = *parent->gameObject();
  std::unique_ptr<GameObject> made(new GameObject(std::move(name), *above.ownerScene));
  GameObject* result = made.get();
  result->transformPart.parentTransform = parent;
  // Anything made under a dying tree goes with it and never wakes.
  result->destroying = above.destroying;
  result->destroyRequested = above.destroyRequested;
  result->activeInTree = above.activeInTree;
  parent->children.push_back(std::move(made));
  return result;
}

GameObject::GameObject(std::string name, Scene& scene)
    : objectName(std::move(name)), ownerScene(&scene), transformPart(*this) {}

GameObject::~GameObject() {
  // Ended before the components go, so handles to this object already read empty while component
  // destructors run.
  lifetime.End();
  // One at a time: a component's destructor may still reach this object.
  while (!components.empty()) {
    std::unique_ptr<Component> last = std::move(components.back());
    components.pop_back();
  }
}

void GameObject::SetLayer(int value) {
  if (value < 0 || value > 31) {
    Log::Error("GameObject '" + objectName + "': layer " + std::to_string(value) +
               " is outside 0..31");
    return;
  }
  objectLayer = value;
}

void GameObject::SetActive(bool value) {
  if (active == value) return;
  active = value;
  RefreshTree();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* added = component.get();
  added->owner = this;
  added->destroying = destroying;
  // The component has its owner and is in the list before Refresh, because Refresh may run Awake,
  // which can look up its object and sibling components.
  components.push_back(std::move(component));
  Behaviours::Get().Register(added);
  added->Refresh();
}

void GameObject::RefreshTree() {
  if (destroying) return;
  const GameObject* above = ParentObject();
  // The parent's cached flag must already be current, which is why the walk goes from the top
  // down. An object with its own flag on under an inactive parent gets false.
  activeInTree = active && (!above || above->activeInTree);
  // Callbacks may add, remove or destroy anything, so walk snapshots of handles.
  const Handle<GameObject> self(this);
  std::vector<Handle<Component>> parts;
  parts.reserve(components.size());
  for (auto& c : components) parts.emplace_back(c.get());
  for (auto& part : parts) {
    if (Component* c = part.Get()) c->Refresh();
  }
  // A component callback may have destroyed this object; its members must not be read after that.
  if (!self) return;
  std::vector<Handle<GameObject>> below;
  below.reserve(transformPart.children.size());
  for (auto& child : transformPart.children) below.emplace_back(child.get());
  for (auto& child : below) {
    // A child that a callback moved elsewhere is skipped, as its state no longer follows from this
    // object.
    if (GameObject* o = child.Get(); o && o->ParentObject() == this) o->RefreshTree();
  }
}

bool GameObject::VisitTree(bool includeInactive,
                           const std::function<bool(const GameObject&)>& visit) const {
  // One test prunes the whole subtree, since nothing below an inactive object can be active.
  if (!includeInactive && !activeInTree) return false;
  if (visit(*this)) return true;
  for (const auto& child : transformPart.children) {
    if (child->VisitTree(includeInactive, visit)) return true;
  }
  return false;
}

GameObject* GameObject::ParentObject() const {
  return transformPart.parentTransform ? transformPart.parentTransform->owner : nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() {
  return transformPart.parentTransform ? transformPart.parentTransform->children
                                       : ownerScene->roots;
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
  auto& list = OwnerList();
  // From the back: pools take back the object they parked last.
  auto it = std::find_if(list.rbegin(), list.rend(), [&](auto& o) { return o.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  // A reverse iterator's base() lies one element past the one it refers to, so it is advanced
  // first. For the last of three objects, it.base() is end() while next(it).base() is index 2, the
  // element to erase.
  list.erase(std::next(it).base());
  // Cleared only after the removal, because OwnerList picks the list by this pointer. The scene
  // pointer stays as it was.
  transformPart.parentTransform = nullptr;
  return self;
}

void GameObject::SetSceneOfTree(Scene& scene) {
  const bool moved = ownerScene != &scene;
  // Set before the callbacks, so a component asking for its scene in OnSceneChanged sees the new
  // one; child objects follow later.
  ownerScene = &scene;
  if (moved) {
    for (auto& component : components) {
      Behaviours::Invoke(component.get(), &Component::OnSceneChanged, "OnSceneChanged");
    }
  }
  for (auto& child : transformPart.children) child->SetSceneOfTree(scene);
}

void GameObject::MarkDestroyRequested() {
  destroyRequested = true;
  for (auto& child : transformPart.children) child->MarkDestroyRequested();
}

void GameObject::DestroyNow() {
  if (destroying) return;
  std::vector<GameObject*> tree{this};
  // Appending while indexing gives parents before children: A with children B and C, and D under
  // B, yields A, B, C, D. An iterator would break when the vector grows.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (auto& child : tree[i]->transformPart.children) tree.push_back(child.get());
  }
  // Marked first, so nothing in the tree wakes or moves away while the callbacks run.
  for (GameObject* o : tree) o->destroying = true;
  for (GameObject* o : tree) {
    // Every object's components begin destruction before the next pass finishes any, and indexing
    // tolerates a callback that grows the list.
    for (std::size_t i = 0; i < o->components.size(); ++i) o->components[i]->BeginDestroy();
  }
  for (GameObject* o : tree) {
    for (std::size_t i = 0; i < o->components.size(); ++i) o->components[i]->FinishDestroy();
  }
  // Handles to the whole tree read empty before the first destructor runs.
  for (GameObject* o : tree) o->lifetime.End();
  // The returned owner is discarded, which frees this object and its subtree right here, so no
  // member may be used afterwards.
  TakeFromOwner();
}

void GameObject::DestroyComponentNow(Component* component) {
  if (destroying || component->destroying) return;
  component->BeginDestroy();
  component->FinishDestroy();
  // Searched for only after the callbacks, as they may have changed the list and made an earlier
  // position stale.
  auto it = std::find_if(components.begin(), components.end(),
                         [&](auto& c) { return c.get() == component; });
  if (it == components.end()) return;
  std::unique_ptr<Component> doomed = std::move(*it);
  components.erase(it);
}

void GameObject::VisitLoaded(const std::function<bool(const GameObject&)>& visit) {
  for (Scene* scene : SceneManager::GetLoadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (root->VisitTree(false, visit)) return;
    }
  }
}

GameObject* GameObject::Find(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  const auto slash = name.find('/');
  const std::string_view first = name.substr(0, slash);
  const GameObject* found = nullptr;
  VisitLoaded([&](const GameObject& o) {
    if (slash == std::string_view::npos) {
      if (o.objectName == name) found = &o;
    } else if (!o.transformPart.parentTransform && o.objectName == first) {
      // For "/Canvas/Panel/Button" the leading slash is gone, first is "Canvas" and "Panel/Button"
      // is looked up below that root. If that fails, the walk goes on, so another root of the same
      // name still gets its turn.
      const Transform* end = o.transformPart.Find(name.substr(slash + 1));
      if (end && end->owner->activeInTree) found = end->owner;
    }
    return found != nullptr;
  });
  return const_cast<GameObject*>(found);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  const GameObject* found = nullptr;
  VisitLoaded([&](const GameObject& o) {
    if (o.objectTag == tag) found = &o;
    return found != nullptr;
  });
  return const_cast<GameObject*>(found);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  VisitLoaded([&](const GameObject& o) {
    if (o.objectTag == tag) found.push_back(const_cast<GameObject*>(&o));
    return false;
  });
  return found;
}

}  // namespace Engine
