#include "game/blocks/ModelLight.h"

#include <algorithm>

#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockEntity.h"
#include "game/blocks/LightTextureCreator.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

// The chunk shader's moonlight: rising twice as fast as the sun's light falls, up to this.
constexpr int kMoonLevel = 12;
constexpr float kFloor = 0.06f;
constexpr Engine::Int3 kSteps[] = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

}  // namespace

Engine::Color ModelLight::ColorOf(std::uint8_t level, std::uint8_t global, bool open) {
  const int block = std::min<int>(level, 15);
  const int moon = open ? std::min(kMoonLevel, 2 * (15 - std::min<int>(global, 15))) : 0;
  const int sky = std::max(std::min<int>(block, global), moon);
  const Engine::Vec4 c = LightTextureCreator::lightColors[static_cast<std::size_t>(sky * 16 + block)];
  return {std::max(c.x, kFloor), std::max(c.y, kFloor), std::max(c.z, kFloor), 1};
}

void ModelLight::LateUpdate() {
  auto* instance = GetComponent<Engine::ModelInstance>();
  // A block entity (a dropped or held item) draws with a material of its own, whose colour
  // takes the light.
  auto* renderer = GetComponent<BlockEntity>() ? GetComponent<Engine::MeshRenderer>() : nullptr;
  const ChunkSystem* chunks = QubWorld::Entity;
  if ((instance == nullptr && renderer == nullptr) || chunks == nullptr) return;
  const Engine::Int3 cell = WorldCell::Round(transform()->position());
  const ChunkEntity* chunk = chunks->GetNearestChunk(cell);
  if (chunk == nullptr || !chunk->IsLoaded || !chunk->LocalPositionIsInRange(chunk->WorldToLocalPosition(cell))) return;
  // An object block's own cell may hold no light (light passes over it as over a solid
  // block); its faces then show the light of the open cells round it, as a cube's do.
  std::uint8_t level = 0;
  for (const Engine::Int3 step : kSteps) {
    const Engine::Int3 p = cell + step;
    const ChunkEntity* around = chunk->LocalPositionIsInRange(chunk->WorldToLocalPosition(p)) ? chunk : chunks->GetNearestChunk(p);
    if (around && around->IsLoaded && around->LocalPositionIsInRange(around->WorldToLocalPosition(p)))
      level = std::max(level, around->GetLight(p));
  }
  if (cell != seenCell || chunk->AppliedBuilds() != seenBuild) {
    seenCell = cell;
    seenBuild = chunk->AppliedBuilds();
    open = SeesSky(*chunk, cell);
  }
  const Engine::Color lit = ColorOf(level, EnvironmentSystem::GlobalLightLevel.load(std::memory_order_relaxed), open);
  const Engine::Color tint{lit.r * filter.r, lit.g * filter.g, lit.b * filter.b, lit.a * filter.a};
  if (instance) instance->SetTint(tint);
  if (renderer)
    for (const auto& material : renderer->GetMaterials())
      if (material) material->SetColor(tint);
}

bool ModelLight::SeesSky(const ChunkEntity& chunk, Engine::Int3 cell) {
  for (Engine::Int3 p = cell + Engine::Int3(0, 1, 0); chunk.LocalPositionIsInRange(chunk.WorldToLocalPosition(p)); ++p.y) {
    const Block* above = chunk.GetBlock(p);
    if (above->block && above->block->Opacity > 0) return false;
  }
  return true;
}

}  // namespace Qub
