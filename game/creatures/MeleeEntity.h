#pragma once
// A hostile creature that hits the player when within reachRadius, at most once per interval.
// Main thread only.

#include "game/creatures/TracePlayerComponent.h"

namespace Qub {

class MeleeEntity : public TracePlayerComponent {
protected:
  void OnAttack(int distance) override;
};

}  // namespace Qub
