#pragma once
// Keeps inactive objects of one template for reuse. Idle objects wait, inactive, under the
// pool's root object; Get activates one (making it from the template when none waits) and
// Release deactivates it and puts it back under the root. Main thread only.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class ObjectPool {
public:
  // Makes the pool's root object, named name, under parent or as a root of the active scene.
  ObjectPool(Template source, std::string name, Transform* parent = nullptr);
  // Destroys the root and the idle objects (if their scene has not already); objects in use
  // stay with their owners.
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // An active object at the world position and rotation, under parent (or a root of the
  // active scene). Its owner is its parent or scene; hand it back with Release. Null when the
  // template fails.
  GameObject* Get(Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Deactivates the object and keeps it under the pool's root for the next Get. An object
  // already idle here, or null, is ignored.
  void Release(GameObject* object);
  // Makes idle objects until count wait; they stay asleep (no Awake) until first taken.
  void Prewarm(int count);

  // Objects waiting for Get.
  int idleCount() const;
  // The pool's root, or null once it is destroyed.
  Transform* root() const;

private:
  // Drops idle entries whose objects were destroyed by someone else.
  void DropDead();

  Template source;
  Handle<GameObject> rootObject;
  std::vector<Handle<GameObject>> idle;
};

}  // namespace Engine
