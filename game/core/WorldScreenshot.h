#pragma once
// The small picture a world save keeps for the world list: the main camera drawn once into a
// target a quarter of the screen in each direction, as PNG bytes. Main thread.

#include <cstdint>
#include <memory>
#include <vector>

namespace Qub {

class WorldScreenshot {
public:
  // Renders the main camera into a temporary target and encodes it; null when nothing can be
  // drawn (null renderer, no main camera, a screen under 4 pixels). The camera's own target is
  // restored.
  static std::shared_ptr<const std::vector<std::uint8_t>> Generate();
};

}  // namespace Qub
