/*
 * Attacks by throwing: OnAttack copies the template at the creature's centre and launches it at
 * the last traced player position. Damage waits for a callback that the projectile runs when it
 * touches the player. The throw timer here is separate from the one AttackTarget checks on the
 * hit.
 */
#include "game/creatures/RemoteEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "game/creatures/ThrowEntity.h"

namespace {

constexpr auto RemoteEntityLog = Lumo::GameLog("RemoteEntity", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

void RemoteEntity::OnAttack(int distance) {
  const float now = static_cast<float>(Engine::Time::time());
  if (static_cast<float>(distance) > reachRadius || now - lastShooterTime <= interval || !throwEntity) return;
  // Stamped before the copy is checked, so a bad template logs once per interval and not every
  // frame.
  lastShooterTime = now;
  Engine::GameObject* shot = Engine::Instantiate(throwEntity, Center(), Engine::Quat(1, 0, 0, 0));
  ThrowEntity* projectile = shot ? shot->GetComponent<ThrowEntity>() : nullptr;
  if (projectile == nullptr) {
    RemoteEntityLog.Error("the projectile template makes no ThrowEntity");
    return;
  }
  // The creature may be gone before its projectile lands, so the callback holds a handle and does
  // nothing when it no longer resolves.
  Engine::Handle<RemoteEntity> shooter(this);
  projectile->Init(Center(), gameObject()->layer(), targetPosition, [shooter] {
    if (RemoteEntity* alive = shooter.Get()) alive->AttackTarget();
  });
  Animate(Consts::Animation::Attack);
}

}  // namespace Qub
