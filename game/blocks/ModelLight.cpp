#include "game/blocks/ModelLight.h"

#include <algorithm>

#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

}  // namespace

Engine::Color ModelLight::ColorOf(std::uint8_t level, std::uint8_t global) {
  const int block = std::min<int>(level, 15);
  const int moon = std::min({kMoonLevel, 2 * (15 - std::min<int>(global, 15)), block});
  const int sky = std::max(std::min<int>(block, global), moon);
  const Engine::Vec4 c = LightTextureCreator::lightColors[static_cast<std::size_t>(sky * 16 + block)];
  return {std::max(c.x, kFloor), std::max(c.y, kFloor), std::max(c.z, kFloor), 1};
}

void ModelLight::LateUpdate() {
  auto* instance = GetComponent<Engine::ModelInstance>();
  const ChunkSystem* chunks = QubWorld::Entity;
  if (instance == nullptr || chunks == nullptr) return;
  const Engine::Int3 cell = WorldCell::Round(transform()->position());
  const ChunkEntity* chunk = chunks->GetNearestChunk(cell);
  if (chunk == nullptr || !chunk->IsLoaded || !chunk->LocalPositionIsInRange(chunk->WorldToLocalPosition(cell))) return;
  instance->SetTint(ColorOf(chunk->GetLight(cell), EnvironmentSystem::GlobalLightLevel.load(std::memory_order_relaxed)));
}

}  // namespace Qub
