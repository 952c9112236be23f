/*
 * Turns the chase's distance reports into melee hits through AttackTarget.
 */
#include "game/creatures/MeleeEntity.h"

namespace Qub {

void MeleeEntity::OnAttack(int distance) {
  // A lost target's -1 passes too, but AttackTarget then finds no target.
  if (static_cast<float>(distance) <= reachRadius) AttackTarget();
}

}  // namespace Qub
