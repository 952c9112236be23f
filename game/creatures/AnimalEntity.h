#pragma once
// A ground animal: wanders (AIBaseComponent) and, when hit, picks a new wander target at
// once. Main thread only.

#include "game/creatures/AIBaseComponent.h"

namespace Qub {

class AnimalEntity : public AIBaseComponent {
public:
  void OnHit() override;
};

}  // namespace Qub
