/*
 * Forwards each call to the shared Behaviours instance: Destroy queues the target there, while
 * DestroyImmediate has it destroyed on the spot.
 */
#include "engine/core/Destroy.h"

#include "engine/core/detail/Behaviours.h"

namespace Engine {

void Destroy(GameObject* object) { Behaviours::Get().QueueDestroy(object); }
void Destroy(Component* component) { Behaviours::Get().QueueDestroy(component); }
void DestroyImmediate(GameObject* object) { Behaviours::Get().DestroyNow(object); }
void DestroyImmediate(Component* component) { Behaviours::Get().DestroyNow(component); }

}  // namespace Engine
