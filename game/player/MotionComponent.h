#pragma once
// Moves a physics-driven body for the player and for every creature: walking and running
// forces, extra gravity, a velocity clamp, jumping and swimming, knock-back, and the body's
// animation state. Requires a Rigidbody and a BoxCollider on the same object.
//
// The owner calls Movement once per frame. The drive forces are scaled by the frame time and
// act in the next physics step, while the horizontal velocity is damped and capped every frame,
// so the walking speed comes from how far one step's push carries the body: about
// force x step^2 / mass units a second. The game sets mass, gravity and the step (see
// PlayerTemplate) so that walking, running and jumping come out the same at 30 and 60 frames a
// second. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/tables/Consts.h"
#include "game/world/WorldMode.h"
#include "kit/Common/BindableValue.h"

namespace Engine {
class Animator;
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Qub {

class MotionComponent : public Engine::Component {
public:
  // The fixed movement constants every motion shares.
  struct MotionSetting {
    int WalkSpeed = 1;
    int WalkForce = 10000;
    int RunSpeed = 1;
    int RunForce = 20000;
    int FallSpeed = 500;
    int FallForce = 1000;
    int JumpVelocity = 7;
    int BackForce = 2000;
  };
  static const MotionSetting setting;
  // No fall is faster than this, in units a second.
  static constexpr float kTerminalVelocity = 35;
  // A jump in water rises this fraction of JumpVelocity, every frame the request lasts.
  static constexpr float kSwimFactor = 0.2f;
  // Animation states cross-fade over this share of the state left.
  static constexpr float kCrossFade = 0.2f;
  // While a jump lasts the horizontal cap shrinks to this fraction.
  static constexpr float kJumpSpeedFactor = 0.3f;

  bool run = false;
  bool jump = false;
  // Multipliers of the walking and running speeds (the player's settings; creatures keep 1).
  float walkMultiplier = 1, runMultiplier = 1;
  bool isInWater = false;
  bool isJumping = false;
  // x strafe (right positive), y forward, each in -1..1.
  Engine::Vec2 moveDir{0, 0};
  // x yaw delta, y pitch delta (the player only).
  Engine::Vec3 lookDir{0, 0, 0};
  // Hash of the animation state the body is in.
  Lumo::BindableValue<int> animationName{Consts::Animation::Idle};

  // The transform whose facing is "forward": this object's own here.
  virtual Engine::Transform* Self() const;
  // One movement update of this frame (see the file comment).
  virtual void Movement(WorldMode mode);
  // Knock-back away from the facing.
  virtual void OnHit();
  // The body stops being simulated; its collider stays.
  virtual void Dead();

  Engine::Rigidbody* body() const { return rigidbody; }
  Engine::BoxCollider* boxCollider() const { return box; }
  // The first animator on the object or its children, or null.
  Engine::Animator* animator() const;

  // Cross-fades the animator (if any) to the state of that hash.
  void SwitchAnimation(int hash);

protected:
  // Looks up the body, the collider and the animator, and follows animationName from now on.
  void Awake() override;

private:
  Engine::Rigidbody* rigidbody = nullptr;
  Engine::BoxCollider* box = nullptr;
  Engine::Handle<Engine::Animator> animation;
};

}  // namespace Qub
