#pragma once
// The light colour table: entry s * 16 + b is the colour of sky level s and block level b.
// Published as the shader global array "lightColors" and, for the chunk shaders, as a 16 x 16
// texture (ChunkMaterials::PublishLightColors). Built on the main thread at world start and
// rebuilt only when asked; all members are main-thread only.

#include <array>

#include "engine/core/Math.h"

namespace Qub {

class LightTextureCreator {
public:
  // Brightness of each light level 0..15.
  static std::array<float, 16> lightBrightnessTable;
  // The colour table; the fourth component of every entry is 255.
  static std::array<Engine::Vec4, 256> lightColors;
  static float gamma;
  static float skyLightMultiplier;
  static float blockLightMultiplier;

  // Builds the brightness table, then the colour table from the current settings.
  static void CreateLightTexture();
  // Fills lightBrightnessTable: f / (4 - 3f) for f = level / 15.
  static void GenerateLightBrightnessTable();
  // Fills lightColors from the brightness table and the three settings.
  static void GenerateLightMapColors();
  // v2 * delta + v1 * (1 - delta), per component.
  static Engine::Vec3 WeirdLerp(Engine::Vec3 v1, Engine::Vec3 v2, float delta);
  // 1 - (1 - f)^4: the gamma curve.
  static float modifyVector(float f);
};

}  // namespace Qub
