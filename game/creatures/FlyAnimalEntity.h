#pragma once
// A flying animal: wanders through open air at the flying height (Consts::Value::AnimalFlyHeight)
// or, while toGround holds, just above the ground below its target; it moves without gravity
// and blends its height towards the target's. toGround is drawn again at most every 30 s when
// read. For the bird (creature 10) the model (first child) lies down while it heads for the
// ground. The body's gravity must be off. Main thread only.

#include "game/creatures/AnimalEntity.h"
#include "kit/Common/BindKey.h"
#include "kit/Common/BindableTimerValue.h"

namespace Qub {

class FlyAnimalEntity : public AnimalEntity {
public:
  // The creature whose model turns with toGround.
  static constexpr std::uint32_t kBirdID = 10;
  // Seconds at least between two draws of toGround.
  static constexpr float kToGroundTime = 30;
  // Seconds the model takes to turn.
  static constexpr float kTurnSeconds = 0.7f;

  Lumo::BindableTimerValue<bool> toGround{{true, false}, false, kToGroundTime, Lumo::GetValueType::Random};

  // Only open air is walkable for a flyer.
  bool CheckPositionIsMoveable(Engine::Int3 cell) override;
  std::string_view StateName() const override;

protected:
  void Awake() override;
  void OnDestroy() override;
  // Wander, move without gravity, height check, then the target's and the body's height.
  void Step() override;

private:
  Lumo::BindKey toGroundListener;
};

}  // namespace Qub
