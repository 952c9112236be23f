#pragma once
// The camera behind the menu scene's screens, turning slowly about the world's vertical axis
// over the menu landscape. Main thread only.

#include "engine/core/Component.h"

namespace Qub {

class MenuCamera : public Engine::Component {
public:
  // Degrees per second.
  float rotateSpeed = 10;

protected:
  void Update() override;
};

}  // namespace Qub
