#pragma once
// The box's model: its lid opens and shuts through the model's "chest_open" and
// "chest_close" states (Consts::Animation::OpenBox, ClosedBox). Main thread only.

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Qub {

class BoxEntity : public Engine::Component {
public:
  // The lid's controller: the model's Animator.
  Engine::Handle<Engine::Animator> openBox;

  // Cross-fades the lid to the state over the normalised time (the box panel plays ClosedBox
  // with 0.2 when it closes); nothing without a controller.
  void SwitchAnimation(std::int32_t hash, float time);

protected:
  void Awake() override;
};

}  // namespace Qub
