#pragma once
// A rectangle of a texture to draw in 2D, with the borders that stay unstretched when it is
// drawn nine-sliced.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  // In texture pixels, from the lower-left corner; an empty rect means the whole texture.
  Rect rect;
  // Nine-slice borders in texture pixels: x left, y bottom, z right, w top.
  Vec4 border{0, 0, 0, 0};

  // The sprite's rect, or the whole texture when the rect is empty.
  Rect GetPixelRect() const {
    if (rect.width > 0 && rect.height > 0) return rect;
    return texture ? Rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight())) : Rect();
  }
};

}  // namespace Engine
