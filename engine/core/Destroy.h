#pragma once
// Destroying scene objects and components. Main thread only.
//
// Destroy takes effect at the end of the frame: from the call on, the target (and, for an
// object, its children) gets no more updates; at the end of the frame every component of the
// tree gets OnDisable, then OnDestroy (if Awake ran), and the memory is freed. Handles to the
// target read empty from then on. Null is ignored.

namespace Engine {

class Component;
class GameObject;

// Destroys the object and its children at the end of the frame.
void Destroy(GameObject* object);
// Removes and destroys the component at the end of the frame.
void Destroy(Component* component);
// Destroys now, for owners tearing down. Never from within the target's own callbacks.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace Engine
