#pragma once
// Lights a model object as the chunks light their faces: each frame its tint becomes the light
// colour of the brightest of its cell and the six round it (the chunks' shown light levels, the
// sky part capped by the global light as the chunk shader caps it), so furniture darkens with
// the night and brightens by a torch. Glowing parts ignore the tint. Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Qub {

class ModelLight : public Engine::Component {
public:
  // The light colour of a cell of light level level under the global light level global, from
  // the light colour table (LightTextureCreator), never below a faint floor.
  static Engine::Color ColorOf(std::uint8_t level, std::uint8_t global);

protected:
  void LateUpdate() override;
};

}  // namespace Qub
