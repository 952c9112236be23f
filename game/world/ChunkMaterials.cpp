/*
 * Builds the three chunk materials from one pair of shader sources, the block atlas and a small
 * light table texture. Load fetches the atlas and passes it to the constructor, which sets up each
 * material's blending, culling and shadows. The shaders and the light texture are made once and
 * shared by every ChunkMaterials, so PublishLightColors can rewrite the texture in place and
 * materials that already exist draw with the new colours.
 */
#include "game/world/ChunkMaterials.h"

#include <cmath>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "game/blocks/LightTextureCreator.h"
#include "game/blocks/LightTextureVisualizer.h"
#include "game/tables/Consts.h"
#include "game/world/detail/ChunkShaders.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ChunkMaterialsLog = Lumo::GameLog("ChunkMaterials", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

namespace {

// The defines go in front of both stages, so one vertex and one fragment source give three
// different programs.
std::shared_ptr<Engine::Shader> MakeShader(const char* name, std::string_view defines) {
  return Engine::Shader::Create(name, std::string(defines) + std::string(Detail::kChunkVertex),
                                std::string(defines) + std::string(Detail::kChunkFragment));
}

std::shared_ptr<Engine::Material> MakeMaterial(const std::shared_ptr<Engine::Shader>& shader,
                                               const std::shared_ptr<Engine::Texture2D>& atlas,
                                               Engine::RenderMode mode) {
  auto material = std::make_shared<Engine::Material>(shader);
  if (atlas) material->SetMainTexture(atlas);
  // This binds the shared texture object, not a copy, which is why a later PublishLightColors
  // needs no pass over the materials.
  material->SetTexture(std::string(ChunkMaterials::LightTextureName), ChunkMaterials::LightTexture());
  material->SetRenderMode(mode);
  return material;
}

}  // namespace

ChunkMaterials::ChunkMaterials(std::shared_ptr<Engine::Texture2D> atlas) {
  // Tiles are 16 pixels: sharp texels are the look, and blending would bleed across tiles.
  if (atlas) atlas->SetFilterMode(Engine::FilterMode::Point);
  opaque = MakeMaterial(OpaqueShader(), atlas, Engine::RenderMode::Cutout);
  water = MakeMaterial(WaterShader(), atlas, Engine::RenderMode::Transparent);
  // Only the water material is given this value; the other two are made without it.
  water->SetFloat("_AtlasDivision", static_cast<float>(Consts::Value::Division));
  water->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
  foliage = MakeMaterial(FoliageShader(), atlas, Engine::RenderMode::Cutout);
  foliage->SetCullMode(Engine::CullMode::Off);
  // With culling off a plant is seen from behind as well, so its shadow is cast from both sides
  // too.
  foliage->SetShadowCastingMode(Engine::ShadowCastingMode::TwoSided);
}

ChunkMaterials ChunkMaterials::Load() {
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  std::shared_ptr<Engine::Texture2D> atlas;
  if (assets) atlas = assets->LoadObject<Engine::Texture2D>(AtlasAddress);
  if (!atlas)
    ChunkMaterialsLog.Error("no block atlas at " + std::string(AtlasAddress) +
                            (assets ? "" : " (no asset system)") + "; chunks are drawn untextured");
  return ChunkMaterials(std::move(atlas));
}

// The table has to be created first, because the global array and the texture are both filled from
// it.
void ChunkMaterials::PublishLightColors() {
  LightTextureCreator::CreateLightTexture();
  Engine::ShaderGlobals::SetVectorArray(std::string(LightColorsName), LightTextureCreator::lightColors);
  LightTextureVisualizer::WriteLightColors(*LightTexture());
}

const std::shared_ptr<Engine::Texture2D>& ChunkMaterials::LightTexture() {
  // Runs once, at the first call; after that the texels change only through PublishLightColors.
  static const auto texture = [] {
    auto made = std::make_shared<Engine::Texture2D>(LightTextureVisualizer::Size, LightTextureVisualizer::Size);
    made->SetName("LightColors");
    // Each texel is one table entry: no blending between levels, none across the edges.
    made->SetFilterMode(Engine::FilterMode::Point);
    made->SetWrapMode(Engine::WrapMode::Clamp);
    LightTextureVisualizer::WriteLightColors(*made);
    return made;
  }();
  return texture;
}

// The wrap is done in double before narrowing: 250 seconds become 10. A float of about 100000
// seconds moves in steps of nearly 0.008, which would make the water jerk in a long game.
void ChunkMaterials::SetClock(double seconds) {
  Engine::ShaderGlobals::SetFloat(std::string(ClockName),
                                  static_cast<float>(std::fmod(seconds, ClockPeriod)));
}

const std::shared_ptr<Engine::Shader>& ChunkMaterials::OpaqueShader() {
  static const auto shader = MakeShader("Qub/Chunk Opaque", Detail::kChunkOpaqueDefines);
  return shader;
}

const std::shared_ptr<Engine::Shader>& ChunkMaterials::WaterShader() {
  static const auto shader = MakeShader("Qub/Chunk Water", Detail::kChunkWaterDefines);
  return shader;
}

const std::shared_ptr<Engine::Shader>& ChunkMaterials::FoliageShader() {
  static const auto shader = MakeShader("Qub/Chunk Foliage", Detail::kChunkFoliageDefines);
  return shader;
}

}  // namespace Qub
