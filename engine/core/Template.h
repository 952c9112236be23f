#pragma once
// Templates: functions that build an object tree, the engine's prefabs. Instantiate builds the
// tree in a staging scene that is not loaded, so nothing wakes while it is built; the tree is
// then placed and moved into the active scene (or under the parent), and only then do its
// components get Awake and OnEnable. Main thread only.

#include "engine/core/Math.h"

#include <functional>

namespace Engine {

class GameObject;
class Scene;
class Transform;

// Builds a tree in the given scene and returns its root (null on failure, logged by the
// template). A template should make one root; extra roots are moved along as roots.
using Template = std::function<GameObject*(Scene&)>;

// Builds the tree, puts its root at the world position and rotation, under parent (or as a
// root of the active scene), and wakes it. Returns the root (owned by the scene or parent), or
// null when the template fails.
GameObject* Instantiate(const Template& source, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
// Same, keeping the pose the template gave the root (relative to parent).
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
// Builds the tree with its root inactive, keeping the template's pose, under parent (or as a
// root of the active scene). Nothing wakes until it is activated.
GameObject* InstantiateInactive(const Template& source, Transform* parent = nullptr);

}  // namespace Engine
