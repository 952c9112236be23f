#pragma once
// Keeps a second camera (the bag's preview of the player's figure) two units in front of the
// object it follows, at a height offset, looking horizontally back at it. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Qub {

class RenderCameraComponent : public Engine::Component {
public:
  Engine::Handle<Engine::GameObject> follow;
  float offsetY = 0;

protected:
  void LateUpdate() override;
};

}  // namespace Qub
