#pragma once
// A template kept as an object, the way a stored prefab is one: the tree a Template builds,
// held in a scene of its own that is never loaded, so nothing in it wakes, updates, collides
// or is drawn. Its components can be read like any object's (the asset system serves them as
// the template's components), and Instantiate makes live copies from the template, found
// again from any component of the root. Main thread only.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

class TemplateObject {
public:
  // Builds source once; null, logged, when it makes no object or throws.
  static std::shared_ptr<TemplateObject> Build(Template source);
  ~TemplateObject();
  TemplateObject(const TemplateObject&) = delete;
  TemplateObject& operator=(const TemplateObject&) = delete;

  // The template's root; owned by this object.
  GameObject& Root() const { return *root; }
  const Template& Source() const { return source; }

  // The template object whose root carries component, or null for a component of a live
  // object.
  static const TemplateObject* Of(const Component& component);

private:
  class Origin;

  TemplateObject(Template source, std::unique_ptr<Scene> scene, GameObject& root);

  Template source;
  std::unique_ptr<Scene> scene;
  GameObject* root;
};

// A new live copy of the template whose root carries original, at the world position and
// rotation under parent (a root of the active scene when null), awake; null, logged, when
// original is not a template's or the template fails.
GameObject* Instantiate(const Component& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

}  // namespace Engine
