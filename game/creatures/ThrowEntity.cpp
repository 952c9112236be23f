/*
 * Flies a projectile in two phases told apart by updatable. While it is set, Update advances the
 * path, moves the body, turns it along the flight and asks Touch for contacts; after a strike it
 * only waits to be removed. Init must run first, since it sets the path and the flag.
 */
#include "game/creatures/ThrowEntity.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/tables/Layer.h"

namespace Qub {

void ThrowEntity::Init(Engine::Vec3 position, int layerOfShooter, Engine::Vec3 targetPoint,
                       std::function<void()> onTarget) {
  shooterLayer = layerOfShooter;
  target = targetPoint;
  onTriggerTarget = std::move(onTarget);
  transform()->SetPosition(position);
  // A fresh path also resets isClampStartEnd to false, which lets the flight go on past the
  // target.
  path = ParabolaPath();
  path.Init(position, target, kHeight, kGravity);
  updatable = true;
  flown = 0;
  struckAt = 0;
}

bool ThrowEntity::Touch() {
  // Starts from all layers and clears two bits; a shooter on layer 3 clears bit 3, so its own kind
  // never stops the shot.
  const unsigned mask = Engine::kAllLayers & ~(1u << shooterLayer) & ~(1u << Layer::IgnoreRaycast);
  const auto touched = Engine::Physics::OverlapBox(Engine::Bounds(transform()->position(), Engine::Vec3(kSize)), mask);
  if (touched.empty()) return false;
  for (const Engine::Collider* collider : touched) {
    if (collider->layer() != Layer::Player) continue;
    if (onTriggerTarget) onTriggerTarget();
    // One call per strike, even if several player colliders are touched.
    break;
  }
  return true;
}

void ThrowEntity::Update() {
  const float dt = Engine::Time::deltaTime();
  flown += dt;
  if (!updatable) {
    // flown keeps counting after the strike: one that struck at 2.4 s goes once flown reaches 3.4.
    if (flown - struckAt >= kStuckTime) Engine::Destroy(gameObject());
    return;
  }
  path.SetTime(path.time() + kSpeed * dt);
  transform()->SetPosition(path.position());
  const Engine::Vec3 ahead = path.GetPosition(path.time() + kSpeed * dt);
  // In a frame of zero length both points coincide and give no direction to look in, so the old
  // rotation stays.
  if (glm::distance(ahead, path.position()) > 1e-5f) transform()->LookAt(ahead);
  // Contacts are tested before the limits, so a hit in the last allowed frame still counts.
  if (Touch()) {
    updatable = false;
    struckAt = flown;
  } else if (flown >= kLifetime || path.position().y < 0) {
    Engine::Destroy(gameObject());
  }
}

}  // namespace Qub
