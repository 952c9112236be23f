#pragma once
// The test SDK's banner: a strip across the top of the screen, as high as the screen is wide
// over 6.4. Main thread.

#include "engine/core/Component.h"

namespace Engine {
class Transform;
}

namespace Qub {

class TestBanner : public Engine::Component {
public:
  // Builds the strip at the top of parent (a canvas), which owns it.
  static TestBanner* Create(Engine::Transform* parent);

protected:
  void Start() override;
};

}  // namespace Qub
