/*
 * Draws the element with one sprite batch call chosen by the image type, each given the graphic's
 * draw colour.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine {

namespace {

Rect FitAspect(const Rect& box, const Rect& picture) {
  if (picture.width <= 0 || picture.height <= 0 || box.width <= 0 || box.height <= 0) return box;
  // The smaller ratio fits both sides: a 200 by 100 picture in a 100 by 100 box scales by 0.5 to
  // 100 by 50, centred 25 above the box's lower edge.
  const float scale = std::min(box.width / picture.width, box.height / picture.height);
  const float w = picture.width * scale, h = picture.height * scale;
  return Rect(box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h);
}

}  // namespace

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

// The sprite's pixels are not examined, so an image with a sprite never counts as opaque.
bool Image::IsOpaque() const { return !sprite && type == ImageType::Simple && GetDrawColor().a >= 1; }

void Image::Draw(SpriteBatch& batch, const Rect& screen, Vec2) {
  static const Sprite kWhite;  // no texture draws white
  const Sprite& s = sprite ? *sprite : kWhite;
  const Color c = GetDrawColor();
  switch (type) {
    case ImageType::Simple:
      batch.DrawSprite(s, preserveAspect && sprite ? FitAspect(screen, s.GetPixelRect()) : screen, c);
      break;
    case ImageType::Sliced:
      batch.DrawSliced(s, screen, c);
      break;
    case ImageType::Filled:
      batch.DrawFilled(s, screen, c, fillMethod, fillAmount, fillOrigin, fillClockwise);
      break;
  }
}

}  // namespace Engine
