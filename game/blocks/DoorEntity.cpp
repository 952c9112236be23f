/*
 * Plays a door's opening and closing and switches its collider to match; Awake finds the animator
 * and collider that ChangeDoorState works on.
 */
#include "game/blocks/DoorEntity.h"

#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "game/tables/Consts.h"

namespace Qub {

void DoorEntity::Awake() {
  openDoor = GetComponent<Engine::Animator>();
  const auto* instance = GetComponent<Engine::ModelInstance>();
  if (Engine::GameObject* holder = instance ? instance->ColliderObject() : nullptr)
    collider = holder->GetComponent<Engine::BoxCollider>();
}

void DoorEntity::ChangeDoorState() {
  // The animation is chosen from the state before the flip, the trigger flag from the state after
  // it.
  SwitchAnimation(isDoorOpen ? Consts::Animation::ClosedDoor : Consts::Animation::OpenDoor, 0.2f);
  isDoorOpen = !isDoorOpen;
  if (Engine::BoxCollider* box = collider.Get()) box->isTrigger = isDoorOpen;
}

void DoorEntity::SwitchAnimation(std::int32_t hash, float time) {
  if (Engine::Animator* animator = openDoor.Get()) animator->CrossFade(hash, time);
}

}  // namespace Qub
