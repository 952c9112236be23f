#pragma once
// A development preview of the light colour table: a 16 x 16 texture whose pixel (b, s) is the
// colour of block level b under sky level s, shown by the object's material. It takes no part
// in play; a developer (or the `lightmap` command) rebuilds it after changing its settings.
// Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

namespace Qub {

class LightTextureVisualizer : public Engine::Component {
public:
  // Side of the preview: one pixel per sky and block level.
  static constexpr int Size = 16;

  std::shared_ptr<Engine::Texture2D> lightTexture;
  float gamma = 0;
  float skyLightMultiplier = 0.75f;
  float blockLightMultiplier = 1.5f;

  // Copies the three settings into LightTextureCreator, rebuilds its colour table and writes
  // it into lightTexture, made first (16 x 16, point filtering, clamped) when there is none;
  // the object's renderer material, if any, then shows lightTexture.
  void OnValidate();

  // Writes LightTextureCreator::lightColors into texture, resized to 16 x 16: pixel n (column
  // n % 16, row n / 16 from the bottom) is entry n, each channel clamped to 0..1.
  static void WriteLightColors(Engine::Texture2D& texture);
};

}  // namespace Qub
