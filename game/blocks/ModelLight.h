#pragma once
// Lights a model object as the chunks light their faces: each frame its tint becomes the light
// colour of the brightest of its cell and the six round it (the chunks' shown light levels, the
// sky part capped by the global light as the chunk shader caps it, moonlit where nothing opaque
// stands above the cell), so furniture darkens with the night, keeps the moon's light in the
// open and brightens by a torch. A filter colour multiplies the light (a creature's flash).
// Glowing parts ignore the tint. On a BlockEntity (a dropped or held item) the light colours
// its material instead. Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Qub {

class ChunkEntity;

class ModelLight : public Engine::Component {
public:
  // The light colour of a cell of light level level under the global light level global, open
  // to the sky or not, from the light colour table (LightTextureCreator), never below a faint
  // floor.
  static Engine::Color ColorOf(std::uint8_t level, std::uint8_t global, bool open);

  // Multiplies the light colour from the next frame on; white leaves it as the light gives it.
  void SetFilter(Engine::Color color) { filter = color; }

protected:
  void LateUpdate() override;

private:
  // Whether nothing opaque stands above cell up to the top of chunk.
  static bool SeesSky(const ChunkEntity& chunk, Engine::Int3 cell);

  // The sky test is redone only when the cell or its chunk's build changes.
  Engine::Int3 seenCell{0, 0, 0};
  std::uint64_t seenBuild = ~std::uint64_t{0};
  bool open = false;
  Engine::Color filter{1, 1, 1, 1};
};

}  // namespace Qub
