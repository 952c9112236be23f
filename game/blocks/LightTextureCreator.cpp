/*
 * Turns the sixteen light levels into brightness values and combines those into 256 colours, held
 * in static arrays. Sky light gets one fixed tint, block light a curve per channel, and gamma
 * bends their sum. The settings are read while the colours are generated, so a changed setting
 * shows only after another rebuild.
 */
#include "game/blocks/LightTextureCreator.h"

#include <algorithm>

namespace Qub {

std::array<float, 16> LightTextureCreator::lightBrightnessTable{};
std::array<Engine::Vec4, 256> LightTextureCreator::lightColors{};
float LightTextureCreator::gamma = 0;
float LightTextureCreator::skyLightMultiplier = 0.75f;
float LightTextureCreator::blockLightMultiplier = 1.5f;

namespace {

// Pulls c 4 % towards a mid grey so that no entry is pitch black or fully white.
Engine::Vec3 TowardsGrey(Engine::Vec3 c) {
  // 0 becomes 0.03 and 1 becomes 0.99, but a sum of 1.5 mixes to 1.47 and is then cut to 1.
  c += (Engine::Vec3(0.75f) - c) * 0.04f;
  return glm::clamp(c, Engine::Vec3(0), Engine::Vec3(1));
}

}  // namespace

void LightTextureCreator::CreateLightTexture() {
  // Must come first, as the colours are computed from this table.
  GenerateLightBrightnessTable();
  GenerateLightMapColors();
}

void LightTextureCreator::GenerateLightBrightnessTable() {
  for (int i = 0; i < 16; ++i) {
    const float f = i / 15.0f;
    // Keeps low levels dark: level 12 has f = 0.8 and gives 0.8 / 1.6 = 0.5. The divisor runs from
    // 4 down to 1, so it is never zero.
    lightBrightnessTable[i] = f / (4 - 3 * f);
  }
}

void LightTextureCreator::GenerateLightMapColors() {
  const float skyMultiplier = skyLightMultiplier;
  const float blockMultiplier = blockLightMultiplier;
  const float g = gamma;
  const Engine::Vec3 skyColor =
      WeirdLerp(Engine::Vec3(skyMultiplier, skyMultiplier, 1), Engine::Vec3(1), 0.35f);
  for (int s = 0; s < 16; ++s) {
    for (int b = 0; b < 16; ++b) {
      const float sky = lightBrightnessTable[s] * skyMultiplier;
      const float block = lightBrightnessTable[b] * blockMultiplier;
      // A block value of 0.5 gives 0.5, 0.41 and 0.275, a warm tint; at 1 all three channels are
      // 1.
      const Engine::Vec3 blockColor(block, block * ((block * 0.6f + 0.4f) * 0.6f + 0.4f),
                                    block * (block * block * 0.6f + 0.4f));
      Engine::Vec3 c = TowardsGrey(skyColor * sky + blockColor);
      const Engine::Vec3 curved(modifyVector(c.x), modifyVector(c.y), modifyVector(c.z));
      // Gamma 0 leaves c as it is, 1 takes the full curve. The second pull brings a channel cut to
      // 1 down to 0.99.
      c = TowardsGrey(c + g * (curved - c));
      lightColors[s * 16 + b] = Engine::Vec4(c, 255.0f);
    }
  }
}

Engine::Vec3 LightTextureCreator::WeirdLerp(Engine::Vec3 v1, Engine::Vec3 v2, float delta) {
  return v2 * delta + v1 * (1 - delta);
}

float LightTextureCreator::modifyVector(float f) {
  const float inverse = 1 - f;
  return 1 - inverse * inverse * inverse * inverse;
}

}  // namespace Qub
