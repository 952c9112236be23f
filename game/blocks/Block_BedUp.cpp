/*
 * Takes its cell without conditions and hands a use, unless from the hand, to Block_Bed's shared
 * sleep check.
 */
#include "game/blocks/Block_BedUp.h"

#include "game/blocks/Block_Bed.h"

namespace Qub {

bool Block_BedUp::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3, Engine::Vec3) { return Place(worldPosition); }

bool Block_BedUp::OnMutual(Engine::Int3 worldPosition, bool) { return worldPosition != InHand && Block_Bed::Sleep(); }

}  // namespace Qub
