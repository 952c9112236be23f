#pragma once
// The three materials of the chunk sub-meshes and their shaders: opaque (cubes, with leaves and
// glass cut out), water (blended, its ripples drifting) and foliage (plants, cut out and drawn
// from both sides). All three sample the block atlas with point filtering, read the light table
// from the 16 x 16 texture "_LightTex" and the shader globals "GlobalLight" and "_MinLightLevel"
// (detail/ChunkShaders.h says how). Main thread only.

#include <memory>
#include <string_view>

namespace Engine {
class Material;
class Shader;
class Texture2D;
}  // namespace Engine

namespace Qub {

class ChunkMaterials {
public:
  static constexpr std::string_view AtlasAddress = "Assets/Res/MainBundle/Textures/Blocks.png";
  static constexpr std::string_view LightColorsName = "lightColors";
  static constexpr std::string_view LightTextureName = "_LightTex";
  // Seconds the water shader animates by, wrapped at a whole number of its periods.
  static constexpr std::string_view ClockName = "_Time";
  static constexpr double ClockPeriod = 240;

  // Materials drawing with atlas, which is switched to point sampling; a null atlas draws
  // white tiles.
  explicit ChunkMaterials(std::shared_ptr<Engine::Texture2D> atlas);
  // Materials on the block atlas of the asset system; when it cannot be had (no asset system,
  // missing asset) the error is logged and the tiles are white.
  static ChunkMaterials Load();

  // Builds LightTextureCreator's colour table and hands it to the shaders: as the global array
  // "lightColors" and written into LightTexture().
  static void PublishLightColors();
  // The light table as the chunk materials read it: 16 x 16, texel (block, sky) = entry
  // sky * 16 + block, point sampled, clamped. Made at first use from the current table; shared.
  static const std::shared_ptr<Engine::Texture2D>& LightTexture();
  // Sets the water's clock from game time in seconds.
  static void SetClock(double seconds);

  // One shared program each, made at first use.
  static const std::shared_ptr<Engine::Shader>& OpaqueShader();
  static const std::shared_ptr<Engine::Shader>& WaterShader();
  static const std::shared_ptr<Engine::Shader>& FoliageShader();

  // Shared with the chunks that draw with them.
  std::shared_ptr<Engine::Material> opaque;
  std::shared_ptr<Engine::Material> water;
  std::shared_ptr<Engine::Material> foliage;
};

}  // namespace Qub
