/*
 * Runs the chase on top of the wandering base: Step finds or keeps a target, steers towards it and
 * reports the rounded distance to OnAttack, where subclasses decide how to strike. AttackTarget is
 * the shared damage step, which they call directly or later from a callback. Movement, jumping and
 * the height check come last, so they act on the direction chosen in the same frame.
 */
#include "game/creatures/TracePlayerComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Layer.h"

namespace Qub {

PropertyComponent* TracePlayerComponent::FindTarget() const {
  const Engine::Vec3 position = transform()->position();
  // Bounds takes full side lengths, so twice the radius reaches searchRadius to each side.
  const Engine::Bounds around(position, Engine::Vec3(2 * searchRadius));
  PropertyComponent* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (Engine::Collider* collider : Engine::Physics::OverlapBox(around, 1u << Layer::Player)) {
    // The box round the sphere holds its corners too: keep what lies within the radius.
    const Engine::Bounds bounds = collider->GetWorldBounds();
    // The nearest point of the collider's box; a creature inside the box gets itself back and so
    // distance 0.
    const Engine::Vec3 closest = glm::clamp(position, bounds.GetMin(), bounds.GetMax());
    const float distance = glm::distance(position, closest);
    auto* property = collider->gameObject()->GetComponent<PropertyComponent>();
    if (property == nullptr || distance > searchRadius || distance >= best) continue;
    best = distance;
    nearest = property;
  }
  return nearest;
}

void TracePlayerComponent::Step() {
  if (!target) {
    // A target found here is chased in this same frame, as the next test reads it again.
    if (PropertyComponent* found = FindTarget()) target = found;
    else MoveAround();
  }
  if (PropertyComponent* player = target.Get(); player && !player->Dead()) {
    targetPosition = player->transform()->position();
    const float a = glm::distance(transform()->position(), targetPosition);
    if (a >= searchRadius) {
      // Cleared before OnAttack(-1), so an AttackTarget made from that call finds no target and
      // deals nothing.
      target = {};
      moveDir = Engine::Vec2(0);
      OnAttack(-1);
      Animate(Consts::Animation::Idle);
      return;
    }
    RotateToTargetPosition(targetPosition);
    const bool close = a <= reachRadius;
    const float t = std::min(1.0f, Engine::Time::deltaTime() * kTurnRate);
    // Eases between standing and walking forward instead of switching; the share t is capped at 1
    // so a long frame cannot overshoot.
    moveDir = glm::mix(moveDir, close ? Engine::Vec2(0) : Engine::Vec2(0, 1), t);
    Animate(close ? Consts::Animation::Idle : Consts::Animation::Move);
    // Halves go to the even number: 2.5 reports 2 and 3.5 reports 4.
    OnAttack(static_cast<int>(std::nearbyint(a)));
  }
  // OnAttack may have ended the creature (an explosion).
  if (IsDead()) return;
  Movement(WorldMode::Survival);
  Jump();
  CheckHeightAndDestorySelf();
}

void TracePlayerComponent::AttackTarget() {
  PropertyComponent* player = target.Get();
  const float now = static_cast<float>(Engine::Time::time());
  // The interval lives here, so every caller shares one damage rate however often it calls.
  if (player == nullptr || now - lastAttackTime <= interval) return;
  lastAttackTime = now;
  const Table_Creature::CreatureConfig* row = Row();
  // Health is changed by a signed amount, so damage is passed negated.
  player->ApplyHealth(-(row ? row->ATK : 1));
  Animate(Consts::Animation::Attack);
}

std::string_view TracePlayerComponent::StateName() const {
  if (const PropertyComponent* player = target.Get(); player && !player->Dead()) return "chase";
  return AIBaseComponent::StateName();
}

}  // namespace Qub
