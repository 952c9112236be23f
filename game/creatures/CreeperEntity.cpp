/*
 * Burns down a fuse while the target is nearer than kFuseDistance, then blasts the blocks around
 * the creature and kills it. OnAttack runs the fuse and its flashing, and calls Explode and then
 * Dead once explodeTime is used up. Backing off to kFuseDistance restores the full fuse.
 */
#include "game/creatures/CreeperEntity.h"

#include <exception>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/ColorTweens.h"
#include "game/blocks/Block.h"
#include "game/blocks/EffectSystem.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto CreeperEntityExplodeLog =
    Lumo::GameLog("CreeperEntity.Explode", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

// Any used part of the fuse counts as burning, since explodeTime equals kFuse only when it is
// reset.
std::string_view CreeperEntity::StateName() const {
  return explodeTime < kFuse ? "fuse" : TracePlayerComponent::StateName();
}

void CreeperEntity::OnAttack(int distance) {
  if (distance >= kFuseDistance) {
    explodeTime = kFuse;
    return;
  }
  // The explosion comes in a later call than the one that used up the fuse.
  if (explodeTime <= 0) {
    Explode(distance);
    Dead();
    return;
  }
  explodeTime -= Engine::Time::deltaTime();
  Animate(Consts::Animation::Attack);
  // One flash must finish before the next starts. Each lasts a tenth of the time left, so 1 second
  // left gives 0.1 seconds, and the flashes quicken towards the end.
  if (tween.IsActive()) return;
  // The flash shades the model: Red brightened three times turns the green body orange-red.
  flash = {Red.r * kFlashGain, Red.g * kFlashGain, Red.b * kFlashGain, 1};
  tween = Engine::TweenColor(Engine::TweenTarget{Watch(), this}, [this] { return flash; },
                             [this](Engine::Color c) { flash = c; }, Engine::Color(1, 1, 1, 1), explodeTime / 10);
}

void CreeperEntity::Explode(int distance) {
  const Engine::Vec3 position = transform()->position();
  if (EffectSystem* effects = EffectSystem::Instance()) effects->PlayExplodeEffect(position);
  if (distance <= kBlastDistance) AttackTarget();
  ChunkSystem* chunks = QubWorld::Entity;
  // The effect and the damage need no chunks; only the block removal is skipped.
  if (chunks == nullptr) return;
  const Engine::Int3 c = WorldCell::Round(position);
  std::vector<Engine::Int3> cells;
  // From the centre (5, 10, 5) this covers x and z from 4 to 6 and y from 9 to 11, 27 cells in
  // all.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dz = -1; dz <= 1; ++dz) {
        const Engine::Int3 cell = c + Engine::Int3(dx, dy, dz);
        // The try stands inside the loops, so a cell that throws is logged and the others still
        // break.
        try {
          const Block* block = chunks->GetBlock(cell);
          if (block->ID == Block::BedRock || block->ID == Block::Air) continue;
          if (EffectSystem* effects = EffectSystem::Instance(); effects && block->block)
            effects->PlayBlockBreakEffect(Engine::Vec3(cell), block->block->Bottom);
          cells.push_back(cell);
        } catch (const std::exception& e) {
          CreeperEntityExplodeLog.Error("cell " + std::to_string(cell.x) + "," +
                                        std::to_string(cell.y) + "," + std::to_string(cell.z) +
                                        " skipped: " + e.what());
        }
      }
  // The cells are gathered first and turned to air in one call, with one Air entry for each cell.
  if (!cells.empty()) chunks->ModifyAndUpdateBlock(cells, std::vector<uint32_t>(cells.size(), Block::Air));
}

}  // namespace Qub
