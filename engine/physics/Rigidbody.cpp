/*
 * Adds the body to its scene's physics world when it is enabled and takes it out again through
 * registeredIn, the world it joined, since by then its scene may be another one.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Rigidbody::~Rigidbody() {
  if (registeredIn) registeredIn->Remove(this);
}

BoxCollider* Rigidbody::box() const {
  BoxCollider* cached = shape.Get();
  // A cached box that has since been disabled is passed over, so another enabled one can take its
  // place.
  if (cached && cached->isActiveAndEnabled()) return cached;
  for (BoxCollider* candidate : gameObject()->GetComponents<BoxCollider>()) {
    if (candidate->isActiveAndEnabled()) {
      shape = candidate;
      return candidate;
    }
  }
  return nullptr;
}

void Rigidbody::OnEnable() { gameObject()->scene()->physics().Add(this); }

void Rigidbody::OnDisable() {
  if (registeredIn) registeredIn->Remove(this);
}

void Rigidbody::OnSceneChanged() {
  if (!registeredIn) return;
  registeredIn->Remove(this);
  gameObject()->scene()->physics().Add(this);
}

}  // namespace Engine
