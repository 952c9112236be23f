/*
 * Runs a creature's frame and handles its hits and death. Update does nothing for a dead creature
 * and only clears moveDir over an unloaded chunk; otherwise it frees the creature from solid
 * blocks, calls the Step hook and passes the flash to the model's light. The default Step lets
 * MoveAround choose facing and moveDir before Movement runs, then checks for a jump and for a fall
 * out of the world. The table row found through creatureID supplies range, health, sounds and
 * drops.
 */
#include "game/creatures/AIBaseComponent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ModelInstance.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/blocks/Block.h"
#include "game/blocks/EffectSystem.h"
#include "game/blocks/ModelLight.h"
#include "game/core/AudioSystem.h"
#include "game/core/Initialization.h"
#include "game/creatures/CreatureSystem.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Layer.h"
#include "game/tables/Utility.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {

const Table_Creature::CreatureConfig* AIBaseComponent::Row() const {
  const auto table = Lumo::TableCollection::Get<Table_Creature>();
  return table ? table->OnGetCreatureConfig(creatureID) : nullptr;
}

std::string_view AIBaseComponent::KindName() const {
  const Table_Creature::CreatureConfig* row = Row();
  return row ? std::string_view(row->Type) : std::string_view("Creature");
}

std::string_view AIBaseComponent::StateName() const { return Arrived() ? "idle" : "wander"; }

// Callers here use the result without a null check, so a missing world is answered with the air
// block.
const Block* AIBaseComponent::BlockAt(Engine::Int3 cell) {
  const ChunkSystem* chunks = QubWorld::Entity;
  return chunks ? chunks->GetBlock(cell) : Block::Create(Block::Air);
}

Engine::Vec3 AIBaseComponent::Center() const {
  const Engine::BoxCollider* shape = boxCollider();
  return transform()->position() + (shape ? shape->center : Engine::Vec3(0));
}

// creatureID has to be set before this runs, because range, attack interval and health are taken
// from the row here. Without a row, searchRadius keeps its default, interval becomes 0 and health
// is left alone.
void AIBaseComponent::Awake() {
  MotionComponent::Awake();
  const Table_Creature::CreatureConfig* row = Row();
  if (row) {
    searchRadius = row->Range;
    interval = row->ATKInterval;
  } else {
    interval = 0;
  }
  if (auto* property = GetComponent<PropertyComponent>(); property && row) property->health.ResetMaxValue(row->HP);
  shownModel = gameObject()->GetComponentInChildren<Engine::ModelInstance>(true);
  if (Engine::ModelInstance* shown = shownModel.Get()) {
    ModelLight* light = shown->GetComponent<ModelLight>();
    modelLight = light ? light : shown->gameObject()->AddComponent<ModelLight>();
  }
  // The random first delay keeps creatures made together from calling in unison.
  nextIdleSound = static_cast<float>(Engine::Time::time()) + CreatureSystem::Random().Range(kIdleSoundMin, kIdleSoundMax);
}

bool AIBaseComponent::ChunkLoaded() const {
  const ChunkSystem* chunks = QubWorld::Entity;
  return chunks && chunks->GetNearestChunk(WorldCell::Round(transform()->position())) != nullptr;
}

void AIBaseComponent::Update() {
  if (dead || !Initialization::InitCompleted()) return;
  if (!ChunkLoaded()) {
    moveDir = Engine::Vec2(0);
    return;
  }
  Unstick();
  Step();
  ShadeModel();
  const float now = static_cast<float>(Engine::Time::time());
  // `dead` is tested again because Step may have killed the creature since the check at the top.
  if (now >= nextIdleSound && !dead) {
    nextIdleSound = now + CreatureSystem::Random().Range(kIdleSoundMin, kIdleSoundMax);
    AudioSystem::Play(std::string(KindName()) + "Idle", transform()->position());
  }
}

// Tests the cell at the collider's centre and raises the object by whole blocks. With the centre
// in cell 63 and solid blocks at 63 and 64, the search stops at 65 and the creature rises by 2. In
// a column solid to the top it stops at the world's height. The velocity is cleared so that an
// earlier fall does not carry on from the new place.
void AIBaseComponent::Unstick() {
  Engine::Int3 cell = WorldCell::Round(Center());
  if (BlockAt(cell)->IsTransparent()) return;
  const int height = QubWorld::Entity ? QubWorld::Entity->Size.y : 128;
  const int from = cell.y;
  while (cell.y < height && !BlockAt(cell)->IsTransparent()) ++cell.y;
  Engine::Vec3 position = transform()->position();
  position.y += static_cast<float>(cell.y - from);
  transform()->SetPosition(position);
  if (Engine::Rigidbody* physicsBody = body()) physicsBody->velocity = Engine::Vec3(0);
}

void AIBaseComponent::Step() {
  MoveAround();
  Movement(WorldMode::Survival);
  Jump();
  CheckHeightAndDestorySelf();
}

// A repeated attack is restarted directly on the animator, since the state already holds that
// hash. Other states are dropped, not queued, while an attack shows: after an attack at 10.0 s,
// Idle at 10.3 s is ignored and at 10.5 s it is set. Callers therefore have to keep asking, as
// MoveAround does while walking or waiting.
void AIBaseComponent::Animate(int hash) {
  const float now = static_cast<float>(Engine::Time::time());
  if (hash == Consts::Animation::Attack) {
    attackStarted = now;
    if (animationName.Value() == hash) {
      if (Engine::Animator* a = animator()) a->Play(hash);
      return;
    }
  } else if (animationName.Value() == Consts::Animation::Attack && now - attackStarted < kAttackShowTime) {
    return;
  }
  animationName.SetValue(hash);
}

void AIBaseComponent::ShadeModel() {
  if (ModelLight* light = modelLight.Get()) light->SetFilter(flash);
}

// The distance includes height, so a target well above or below is not reached by standing under
// or over it; the walking time limit ends such a walk.
bool AIBaseComponent::Arrived() const {
  return glm::distance(transform()->position(), targetPosition) <= reachRadius;
}

void AIBaseComponent::MoveAround() {
  const float dt = Engine::Time::deltaTime();
  const Engine::Vec3 position = transform()->position();
  // waitTime starts at 0, so the first call picks a target. After that it runs down only while the
  // creature is at its target, so walking does not use up the pause.
  if (waitTime <= 0) {
    maxMoveTime = kMaxMoveTime;
    waitTime = CreatureSystem::Random().Range(1, 5);
    const ChunkSystem* chunks = QubWorld::Entity;
    // No place found: stay, and idle here until the wait is over.
    targetPosition = Utility::GetWorldRandomPosition(position, reachRadius, searchRadius, false, CreatureSystem::Random(),
                                                     BlockAt, chunks ? chunks->Size.y : 128)
                         .value_or(position);
    return;
  }
  if (Arrived()) {
    waitTime -= dt;
    moveDir = Engine::Vec2(0);
    Animate(Consts::Animation::Idle);
    return;
  }
  Engine::Vec3 dir = targetPosition - position;
  const float length = glm::length(dir);
  dir = length < 0.00001f ? Engine::Vec3(0) : dir / length;
  // Looks one unit ahead along the straight line to the target, before deciding whether to turn
  // towards it or go round.
  const Engine::Int3 next = WorldCell::Round(position + dir);
  if (CheckPositionIsMoveable(next)) {
    RotateToTargetPosition(targetPosition);
  } else {
    const Engine::Int3 c = WorldCell::Round(position);
    const Engine::Int3 forward(0, 0, 1), right(1, 0, 0);
    // The neighbours lie along the world's axes, not the creature's facing. The four diagonals
    // come first, then the four straight ones, and the first walkable cell wins. If none is
    // walkable, the facing stays as it is.
    const std::array<Engine::Int3, 8> around{c + forward + right, c + forward - right, c - forward + right,
                                             c - forward - right, c + forward,         c - right,
                                             c + right,           c - forward};
    for (const Engine::Int3& cell : around) {
      if (cell == next || !CheckPositionIsMoveable(cell)) continue;
      RotateToTargetPosition(Engine::Vec3(cell));
      break;
    }
  }
  moveDir = Engine::Vec2(0, 1);
  Animate(Consts::Animation::Move);
  maxMoveTime -= dt;
  // Out of time: making the present position the target lets Arrived hold on the next frame, so
  // the pause begins and a new target follows it.
  if (maxMoveTime <= 0) targetPosition = transform()->position();
}

// Only the first block met on the way down counts. A drop of any depth onto dry ground passes,
// while water three blocks down fails. A solid block in the cell itself passes too; such walls are
// left to Jump.
bool AIBaseComponent::CheckPositionIsMoveable(Engine::Int3 cell) {
  for (; cell.y >= 0; --cell.y) {
    const Block* block = BlockAt(cell);
    if (block->ID != Block::Air) return block->ID != Block::Water;
  }
  return false;
}

void AIBaseComponent::RotateToTargetPosition(Engine::Vec3 target) {
  const Engine::Vec3 position = transform()->position();
  const float dx = target.x - position.x, dz = target.z - position.z;
  // A target straight above or below gives no direction to turn to, so the facing is kept.
  if (dx * dx + dz * dz < 1e-10f) return;
  // Forward is +z: a turn of atan2(x, z) about the vertical looks along (dx, 0, dz).
  const Engine::Quat wanted = glm::angleAxis(std::atan2(dx, dz), Engine::Vec3(0, 1, 0));
  // At 60 frames per second this closes about 0.12 of the remaining angle. The clamp matters for
  // frames longer than 1/7 s, where the turn would otherwise overshoot.
  const float t = std::clamp(Engine::Time::deltaTime() * kTurnRate, 0.0f, 1.0f);
  transform()->SetRotation(glm::normalize(glm::slerp(transform()->rotation(), wanted, t)));
}

void AIBaseComponent::Jump() {
  const Engine::BoxCollider* shape = boxCollider();
  // Not again on the way up: repeated pushes while the probe still reaches the ground would
  // carry it over walls two blocks high.
  if (shape == nullptr || jump || isJumping) return;
  const Engine::Vec3 origin = Center();
  const Engine::Vec3 forward = transform()->forward();
  // Measured from the centre, so half the depth only reaches the front face and the rest looks 0.5
  // beyond it: a box 0.9 deep gives a ray of 0.95. Triggers are not walls and cause no jump.
  const auto ahead = Engine::Physics::Raycast(Engine::Ray{origin, forward}, shape->size.z / 2 + 0.5f, 1u << Layer::Default);
  if (!ahead || ahead->collider->isTrigger) return;
  // Creatures are left out of the ground probe: it starts inside this one's own box.
  const unsigned ground = Engine::kAllLayers & ~(1u << Layer::AI);
  if (Engine::Physics::Raycast(Engine::Ray{origin, Engine::Vec3(0, -1, 0)}, shape->size.y / 2 + 0.5f, ground)) jump = true;
}

void AIBaseComponent::CheckHeightAndDestorySelf() {
  if (transform()->position().y <= 0) Engine::Destroy(gameObject());
}

void AIBaseComponent::OnHit() {
  if (Engine::Rigidbody* physicsBody = body()) {
    // Away from the player who hit it, whichever way the creature faces.
    Engine::Vec3 away = transform()->position() - Engine::Vec3(QubWorld::GetPlayerPosition());
    away.y = 0;
    const float length = glm::length(away);
    const Engine::Vec3 f = transform()->forward();
    // The direction is normalised, so the push does not depend on the player's distance. With the
    // player at the same horizontal spot there is no direction, and the creature is thrown
    // backwards from its own facing.
    away = length > 1e-5f ? away / length : -Engine::Vec3(f.x, 0, f.z);
    physicsBody->AddForce(Engine::Vec3(0, 100, 0) + away * static_cast<float>(setting.BackForce));
  }
  if (EffectSystem* effects = EffectSystem::Instance()) effects->PlayBloodEffect(Center());
  AudioSystem::Play(std::string(KindName()) + "Hurt", transform()->position());
}

void AIBaseComponent::Dead() {
  if (dead) return;
  // Set before anything else, so a further call, even one made during the steps below, returns at
  // once and drops are given only once.
  dead = true;
  MotionComponent::Dead();
  moveDir = Engine::Vec2(0);
  // Removal waits for the end of the frame, which is why the transform and collider can still be
  // used below for the sound and the drops.
  Engine::Destroy(gameObject());
  AudioSystem::Play(std::string(KindName()) + "Death", transform()->position());
  const Table_Creature::CreatureConfig* row = Row();
  if (row == nullptr) return;
  std::vector<std::uint32_t> items;
  // The list holds pairs of id and count: 5, 2 adds id 5 twice. The i + 1 bound ignores a last id
  // that has no count.
  for (std::size_t i = 0; i + 1 < row->Drops_Must.size(); i += 2)
    items.insert(items.end(), row->Drops_Must[i + 1], row->Drops_Must[i]);
  for (std::size_t i = 0; i + 1 < row->Drops_Possibility.size(); i += 2) {
    // Here the pairs are id and chance, with one roll for each pair. A chance of 30 drops the item
    // on a roll of 30 but not on 31.
    const int r = CreatureSystem::Random().Next(0, 100);
    if (static_cast<int>(row->Drops_Possibility[i + 1]) >= r) items.push_back(row->Drops_Possibility[i]);
  }
  EffectSystem* effects = EffectSystem::Instance();
  if (effects == nullptr) return;
  const Engine::Vec3 point = Center();
  for (const std::uint32_t id : items) effects->DropBlockEntity(id, point, 1);
}

}  // namespace Qub
