#pragma once
// The vital statistics of the player and of every creature: health, hunger, oxygen and armour
// as observable ranged values, with damage, healing, drowning and regeneration. It sits on the
// same object as the owner's MotionComponent, which it tells about hits and death.
//
// Timing: every change made through this component (a hit, a meal, a point of oxygen) sets
// lastRecoverTime, and regeneration and oxygen wait for quiet time after it, so health only
// comes back three quiet seconds after the last event. Times are seconds of scaled game time.
//
// On the object tagged "Player" a start routine waits for start-up, loads health and hunger
// from the world's player record and copies every later change back into it (a value of 0 is
// stored as the maximum, so a player who dies or starves is saved full). Main thread only.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "kit/Common/BindableRangeValue.h"
#include "kit/Common/BindableValue.h"

namespace Qub {

class PropertyComponent : public Engine::Component {
public:
  static constexpr float RecoverInterval = 3.0f;
  // How long oxygen waits between points: refilling, and running out (just below 2.7 s).
  static constexpr float OxygenRefillInterval = 1.5f;
  static constexpr float OxygenLossInterval = 2.6999998f;

  Lumo::BindableRangeValue<int> health{20, 0, 20};
  Lumo::BindableRangeValue<int> hungry{20, 0, 20};
  Lumo::BindableRangeValue<int> oxygen{10, 0, 10};
  Lumo::BindableRangeValue<int> arm{20, 0, 20};
  // Damaging hits taken (armour may have reduced them to nothing).
  Lumo::BindableValue<int> beenAtkTimes{0};
  float lastRecoverTime = 0;

  bool Dead() const { return health.IsMin(); }
  bool IsHungry() const { return hungry.Value() < hungry.MaxValue(); }

  // Damage (negative, reduced by armour: 0.04 a point, rounded half to even) or healing
  // (positive). Damage counts a hit; then the owner's motion hears Dead() or OnHit().
  void ApplyHealth(int value);
  void ApplyHungry(int value);
  // Sets the armour; the recovery clock is left alone.
  void ApplyArm(int value);
  // One breath: -1 under water, +1 out of it, called every frame; changes a point only when
  // its interval has passed since the last change. Running out costs a point of health.
  void ApplyOxygen(int value);
  void ResetTime();

  // Damage after armour, as ApplyHealth takes it: value x (1 - 0.04 x armour) in single
  // precision, rounded half to even. Pure.
  static int ScaleDamage(int value, int armour);

protected:
  void Start() override;
  // Regeneration: after RecoverInterval quiet seconds, a point of hunger buys a point of health.
  void Update() override;

private:
  Engine::Task<void> LoadPlayerRecord();
  Engine::TaskHandle loading;
};

}  // namespace Qub
