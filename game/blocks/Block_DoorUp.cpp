/*
 * Redirects a use one cell down, where the model object with the DoorEntity is found.
 */
#include "game/blocks/Block_DoorUp.h"

#include "game/blocks/Block_Door.h"

namespace Qub {

bool Block_DoorUp::OnMutual(Engine::Int3 worldPosition, bool) {
  return worldPosition != InHand && Block_Door::ChangeDoorState(worldPosition + Engine::Int3(0, -1, 0));
}

}  // namespace Qub
