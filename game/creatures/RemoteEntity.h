#pragma once
// A hostile creature that throws a projectile (ThrowEntity) at the player's position when within
// reachRadius, at most once per interval; a projectile that reaches the player deals this
// creature's attack. Main thread only.

#include "engine/core/Template.h"
#include "game/creatures/TracePlayerComponent.h"

namespace Qub {

class RemoteEntity : public TracePlayerComponent {
public:
  // The projectile to copy (scene data).
  Engine::Template throwEntity;
  float lastShooterTime = 0;

protected:
  void OnAttack(int distance) override;
};

}  // namespace Qub
