#pragma once
// A sprite (from the asset system, shared) drawn over the element in its colour: stretched,
// nine-sliced, or filled in part (horizontal, vertical or radial, for bars, rings and
// cool-downs). Without a sprite it is a plain rectangle of the colour. Main thread only.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  // Simple images keep the sprite's aspect, centred in the element.
  bool preserveAspect = false;

  // 0..1, the part a filled image shows; values outside are clamped.
  float GetFillAmount() const { return fillAmount; }
  void SetFillAmount(float value);

  void Draw(SpriteBatch& batch, const Rect& screen, Vec2 pixelScale) override;
  // A whole plain rectangle (no sprite, not filled in part) of a colour without transparency.
  bool IsOpaque() const override;

private:
  float fillAmount = 1;
};

}  // namespace Engine
