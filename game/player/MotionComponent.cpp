/*
 * Movement turns the intent fields (moveDir, run, jump) into forces and a bounded velocity on the
 * Rigidbody. Awake must run first, as it finds the body; without one, Movement and OnHit do
 * nothing. Animation takes a separate path: setting animationName triggers a cross-fade through
 * the binding made in Awake.
 */
#include "game/player/MotionComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Qub {
namespace {

// The horizontal part of a direction, of length 1; zero when it points nearly straight up.
Engine::Vec3 Flat(Engine::Vec3 direction) {
  direction.y = 0;
  const float length = glm::length(direction);
  return length > 1e-5f ? direction / length : Engine::Vec3(0);
}

}  // namespace

const MotionComponent::MotionSetting MotionComponent::setting{};

Engine::Transform* MotionComponent::Self() const { return transform(); }

void MotionComponent::Awake() {
  rigidbody = GetComponent<Engine::Rigidbody>();
  box = GetComponent<Engine::BoxCollider>();
  animation = gameObject()->GetComponentInChildren<Engine::Animator>(true);
  animationName.RegistBindAction([this](const int& hash) { SwitchAnimation(hash); }, true);
}

Engine::Animator* MotionComponent::animator() const { return animation.Get(); }

void MotionComponent::SwitchAnimation(int hash) {
  if (Engine::Animator* a = animation.Get()) a->CrossFade(hash, kCrossFade);
}

void MotionComponent::Movement(WorldMode mode) {
  if (rigidbody == nullptr) return;
  const float dt = Engine::Time::deltaTime();
  const float multiplier = run ? runMultiplier : walkMultiplier;
  const float force = static_cast<float>(run ? setting.RunForce : setting.WalkForce) * multiplier;
  const float speed = static_cast<float>(run ? setting.RunSpeed : setting.WalkSpeed) * multiplier;
  // Taken before the jump block, so the frame that launches a jump still has the full cap.
  const bool wasJumping = isJumping;

  const Engine::Transform* self = Self();
  const Engine::Vec3 forward = Flat(self->forward());
  const Engine::Vec3 right = Flat(self->right());

  Engine::Vec3 velocity = rigidbody->velocity;
  // Damps only x and z, leaving the fall alone. At 60 frames a second about 13% of the horizontal
  // speed goes each frame.
  velocity = glm::mix(velocity, Engine::Vec3(0, velocity.y, 0), std::clamp(dt * 8, 0.0f, 1.0f));
  rigidbody->velocity = velocity;

  rigidbody->AddForce(forward * (dt * force * moveDir.y));
  rigidbody->AddForce(right * (dt * force * moveDir.x));
  if (mode == WorldMode::Survival || mode == WorldMode::Creative)
    rigidbody->AddForce(Engine::Vec3(0, -1, 0) * (dt * static_cast<float>(setting.FallForce)));

  velocity = rigidbody->velocity;
  Engine::Vec2 horizontal(velocity.x, velocity.z);
  // Limits the speed carried over from earlier steps, not the push just added: at 1/60 s walking
  // keeps about 0.017 units a second.
  const float cap = dt * speed * (wasJumping ? kJumpSpeedFactor : 1.0f);
  if (glm::length(horizontal) > cap) horizontal = glm::normalize(horizontal) * cap;

  float vertical = velocity.y;
  const float fallSpeed = static_cast<float>(setting.FallSpeed);
  if (std::abs(vertical) > fallSpeed) vertical = std::copysign(fallSpeed, vertical);

  if (jump) {
    // On land the request is spent at once, for a single launch at 7. In water it stays set and
    // renews a rise of 1.4 each frame until the owner clears jump.
    vertical = static_cast<float>(setting.JumpVelocity) * (isInWater ? kSwimFactor : 1.0f);
    if (isInWater) {
      isJumping = false;
    } else {
      jump = false;
      isJumping = true;
    }
  } else if (isJumping && vertical <= 0.005f) {
    // The jump ends at its peak, once the upward speed is gone, not at the landing.
    isJumping = false;
  }
  // Falling is held to kTerminalVelocity here, while upward speed is bounded only by FallSpeed
  // above.
  rigidbody->velocity = Engine::Vec3(horizontal.x, std::max(vertical, -kTerminalVelocity), horizontal.y);
}

void MotionComponent::OnHit() {
  if (rigidbody == nullptr) return;
  const Engine::Vec3 f = Self()->forward();
  // Not scaled by frame time, unlike the drive forces, because it is one push per hit. The facing
  // is not normalised after dropping y, so a steep one pushes back less.
  rigidbody->AddForce(Engine::Vec3(0, 100, 0) - Engine::Vec3(f.x, 0, f.z) * static_cast<float>(setting.BackForce));
}

void MotionComponent::Dead() {
  if (rigidbody) rigidbody->isKinematic = true;
  if (box) box->SetEnabled(true);
}

}  // namespace Qub
