#pragma once
// The model of a block's second cell (the upper half of a door, the foot of a bed): nothing of
// its own to show or do; the main half's model draws both. Main thread only.

#include "engine/core/Component.h"

namespace Qub {

class EmptyEntity : public Engine::Component {};

}  // namespace Qub
