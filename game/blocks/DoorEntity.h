#pragma once
// The door's model: each use swings the leaf open or shut ("Door_Open", "Door_Close") and the
// door's collider lets the player through exactly while it is open. The model spans the door's
// two cells; the upper half's block uses this entity on the cell below. Main thread only.

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"

namespace Qub {

class DoorEntity : public Engine::Component {
public:
  Engine::Handle<Engine::Animator> openDoor;
  // The door's collider (in the model's collider child).
  Engine::Handle<Engine::BoxCollider> collider;
  bool isDoorOpen = false;

  // Cross-fades over a normalised 0.2 to "Door_Close" when open, to "Door_Open" when shut,
  // flips isDoorOpen, and makes the collider a trigger exactly when the door is now open.
  void ChangeDoorState();
  // Cross-fades the leaf to any state.
  void SwitchAnimation(std::int32_t hash, float time);

protected:
  void Awake() override;
};

}  // namespace Qub
