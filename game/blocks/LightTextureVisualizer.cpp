/*
 * Copies one component's settings into the static light table, rebuilds it and paints the result
 * into a texture for the object's material. The statics keep those settings afterwards, so later
 * rebuilds from elsewhere use them too. WriteLightColors can also be called alone, but it copies
 * the table as it stands and builds nothing.
 */
#include "game/blocks/LightTextureVisualizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/blocks/LightTextureCreator.h"

namespace Qub {

namespace {

uint8_t ToByte(float channel) {
  // Rounds to nearest, so 0.5 becomes 128; the table's fourth component, 255, is clamped to 1 and
  // gives the byte 255.
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

}  // namespace

void LightTextureVisualizer::OnValidate() {
  // A new preview is filled at once rather than on the next change, so it never shows black.
  if (!lightTexture) {
    lightTexture = std::make_shared<Engine::Texture2D>(Size, Size);
    lightTexture->SetName("LightTexture");
    lightTexture->SetFilterMode(Engine::FilterMode::Point);
    lightTexture->SetWrapMode(Engine::WrapMode::Clamp);
  }
  LightTextureCreator::gamma = gamma;
  LightTextureCreator::skyLightMultiplier = skyLightMultiplier;
  LightTextureCreator::blockLightMultiplier = blockLightMultiplier;
  LightTextureCreator::CreateLightTexture();
  WriteLightColors(*lightTexture);
  if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
    if (auto material = renderer->GetSharedMaterial()) material->SetMainTexture(lightTexture);
  }
}

void LightTextureVisualizer::WriteLightColors(Engine::Texture2D& texture) {
  std::vector<Engine::Color32> pixels;
  pixels.reserve(LightTextureCreator::lightColors.size());
  for (const Engine::Vec4& c : LightTextureCreator::lightColors)
    pixels.emplace_back(ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w));
  // The 256 pixels set next need a 16 x 16 texture.
  if (texture.GetWidth() != Size || texture.GetHeight() != Size) texture.Resize(Size, Size);
  texture.SetPixels(std::move(pixels));
  texture.Apply();
}

}  // namespace Qub
