#pragma once
// A texture (a render target, a world's screenshot) drawn over the element, showing the part
// of it that uvRect names in 0..1 units. Main thread only.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void Draw(SpriteBatch& batch, const Rect& screen, Vec2 pixelScale) override;
};

}  // namespace Engine
