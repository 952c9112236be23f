/*
 * Looks the Animator up once on waking and forwards cross-fades to it, dropping them while the
 * handle is empty.
 */
#include "game/blocks/BoxEntity.h"

#include "engine/core/GameObject.h"

namespace Qub {

void BoxEntity::Awake() { openBox = GetComponent<Engine::Animator>(); }

void BoxEntity::SwitchAnimation(std::int32_t hash, float time) {
  if (Engine::Animator* animator = openBox.Get()) animator->CrossFade(hash, time);
}

}  // namespace Qub
