/*
 * Wraps the texture in a temporary sprite whose rectangle is uvRect in texels: x 0.5 of a 256 wide
 * texture becomes 128.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatch.h"

namespace Engine {

void RawImage::Draw(SpriteBatch& batch, const Rect& screen, Vec2) {
  Sprite part{texture, Rect(), Vec4(0)};
  if (texture) {
    const float w = float(texture->GetWidth()), h = float(texture->GetHeight());
    part.rect = Rect(uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h);
  }
  batch.DrawSprite(part, screen, GetDrawColor());
}

}  // namespace Engine
