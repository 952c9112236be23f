#pragma once
// A thrown projectile: flies along a ParabolaPath at twice the path's time scale from the
// shooter towards a target point and on past it. At its first contact with a solid collider that
// is not on the shooter's layer it stops; a contact with the player calls onTriggerTarget. It is
// removed 1 s after that contact, after kLifetime seconds in flight, or below height 0.
// Contacts are found by a box query after each move. Main thread only.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/creatures/ParabolaPath.h"

namespace Qub {

class ThrowEntity : public Engine::Component {
public:
  // Path seconds per second of flight.
  static constexpr float kSpeed = 2;
  // The apex above the higher end, and the fall's acceleration.
  static constexpr float kHeight = 1, kGravity = -9.8f;
  // Seconds a projectile may fly without touching anything.
  static constexpr float kLifetime = 10;
  // Seconds it stays where it struck.
  static constexpr float kStuckTime = 1;
  // The side of the box that meets things.
  static constexpr float kSize = 0.25f;

  int shooterLayer = 0;
  std::function<void()> onTriggerTarget;
  Engine::Vec3 target{0, 0, 0};
  bool updatable = false;
  ParabolaPath path;

  // Puts the projectile at position on a path towards target and starts it.
  void Init(Engine::Vec3 position, int layerOfShooter, Engine::Vec3 targetPoint, std::function<void()> onTarget);

protected:
  void Update() override;

private:
  // The first solid collider the projectile's box meets, not on the shooter's layer: true
  // when there is one (and the player has been told).
  bool Touch();

  // Seconds since Init, and when it struck.
  float flown = 0;
  float struckAt = 0;
};

}  // namespace Qub
