/*
 * Zeroes waitTime after the base class has handled the hit.
 */
#include "game/creatures/AnimalEntity.h"

namespace Qub {

void AnimalEntity::OnHit() {
  AIBaseComponent::OnHit();
  waitTime = 0;
}

}  // namespace Qub
