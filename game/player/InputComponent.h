#pragma once
// The player's controller: a MotionComponent on the object tagged "Player" that turns the
// "Player" input actions into movement, drives the first-person camera with its head-bob,
// notices the camera entering and leaving water, applies fall damage and keeps the saved
// position current. In Spectator mode the body is kinematic and flies freely.
//
// Each frame, in order: the pointer gate (nothing happens while the pointer is free), the
// kinematic rule, head-bob, the camera, movement, the body's turn, the water check and the
// saved position. Main thread only.

#include <limits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/InputAction.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "game/player/MotionComponent.h"

namespace Qub {

class CrackEntity;
class PropertyComponent;

class InputComponent : public MotionComponent {
public:
  using Notification = Engine::InputAction::Notification;

  // Spectator flight, units a second.
  static constexpr float kFlySpeed = 8;
  static constexpr float kFastFlySpeed = 16;
  static constexpr float kPitchLimit = 89.99f;
  // Beyond this pitch the head-bob stays off, so looking straight down never wobbles.
  static constexpr float kBobPitchLimit = 89;
  // The camera sits this far above the body's origin.
  static constexpr float kEyeOffset = 0.5f;
  // How far below the origin the ground may be for a jump to start.
  static constexpr float kGroundProbe = 1.1f;

  float wobbleIntensity = 0;
  // The head of the figure; turned to look where the camera looks.
  Engine::Handle<Engine::GameObject> head;
  // Degrees of turn per unit of look input per frame.
  float cameraRotationSpeed = 0.15f;
  Engine::Vec3 euler{0, 0, 0};
  Engine::Quat cameraRotation{1, 0, 0, 0};
  Engine::Vec3 cameraPosition{0, 0, 0};
  float wobble = 0;
  // Layers the ground probe (and the hand's ray) hit.
  unsigned mask = 0;
  // The cube round the targeted block.
  Engine::Handle<Engine::GameObject> highlight;
  // Shown while the camera is in water.
  Engine::Handle<Engine::GameObject> waterVolumn;
  Engine::Int3 _prevCameraBlockPos{0, 0, 0};
  // Rounded height where the current fall began; -1 when not falling.
  int lastFallHeight = -1;
  int atk = 1;
  // The crack over the block being dug.
  Engine::Handle<CrackEntity> crackEntity;
  // Game time of the last dig, put or attack (the hand's shared timer).
  double lastOperateTime = -std::numeric_limits<double>::infinity();
  // Dig progress of the current target, 0..1.
  float OperateProgress = 0;

  // The main camera's transform: forward for movement is where the player looks.
  Engine::Transform* Self() const override;
  void Movement(WorldMode mode) override;
  // The player is not knocked back; it hears the hurt sound.
  void OnHit() override;

  // Puts the body on cell: the collider's bottom on the cell's floor, at rest, the camera with
  // it and no fall in progress.
  void PlaceOnCell(Engine::Int3 cell);
  // Moves the body to a point at rest, the camera with it.
  void Teleport(Engine::Vec3 position);
  // Turns the view: yaw in degrees about the up axis (0 looks along +Z), pitch in degrees
  // below the horizon, clamped to +-89.99.
  void SetLook(float yaw, float pitch);

  // Whether a jump may start now: on the ground (within kGroundProbe below) or in water.
  bool CanJump() const;
  // Whether the chunk the body is in has its first build applied, so its ground is solid. Until
  // then the body is held where it is rather than falling through a world still loading.
  bool IsGroundReady() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  Engine::Task<void> MoveToSavedPosition();
  void SubscribeInput();
  void Subscribe(Notification& notification, Notification::Callback handler);
  void UnsubscribeInput();
  // The Jump action held this frame.
  static bool IsJumpHeld();
  void UpdateCamera(float dt);
  void SpectatorMovement(float dt);
  void TurnBody(float dt);
  void CheckWater();
  void FallDamage();

  PropertyComponent* property = nullptr;
  Engine::TaskHandle placing;
  // The handlers this controller subscribed, so exactly those are taken away.
  std::vector<std::pair<Notification*, Notification::Token>> subscriptions;
  bool cameraPlaced = false;
};

}  // namespace Qub
