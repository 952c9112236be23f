#pragma once
// Makes its element pulse while it is enabled: from 0.9 to 1.2 times its size and back, 0.8 s
// each way, for as long as it stays enabled; disabled, it stops where it stands. Main thread
// only.

#include "engine/core/Component.h"

namespace Qub {

class ScaleAnim : public Engine::Component {
public:
  static constexpr float kSmall = 0.9f, kLarge = 1.2f, kSeconds = 0.8f;

protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Qub
