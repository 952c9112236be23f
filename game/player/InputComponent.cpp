/*
 * Input handlers only store intent (moveDir, lookDir, run, jump), and Update spends it once a
 * frame. The camera is moved first because Self() hands its transform to the movement, the body's
 * turn and spectator flight, so they all follow this frame's look. The view without head-bob lives
 * in euler, cameraRotation and cameraPosition, which SetLook and Teleport also write, so a forced
 * view carries on smoothly into the next frame. Enabling subscribes the handlers and starts a task
 * that waits for the save before placing the body; disabling undoes both.
 */
#include "game/player/InputComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/Block.h"
#include "game/core/GameSettings.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/player/HandOperation.h"
#include "game/player/PropertyComponent.h"
#include "game/player/QubInput.h"
#include "game/tables/Utility.h"
#include "game/world/ChunkEntity.h"
#include "game/ui/PlayMenu.h"
#include "game/ui/UI.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

// Keeps blend factors such as dt * 20 within 0..1: a frame of 0.1 s would give 2 and throw the
// blend past its target.
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A rotation about the object's own axis, appended to its rotation.
void RotateSelf(Engine::Transform& t, Engine::Vec3 localAxis, float degrees) {
  // Multiplying on the right makes the axis local; on the left it would turn about the world's
  // axis.
  t.SetRotation(t.rotation() * glm::angleAxis(glm::radians(degrees), localAxis));
}

// Pitch (degrees below the horizon), then yaw, then roll, as the camera takes them.
Engine::Quat FromEuler(Engine::Vec3 degrees) {
  // The rightmost factor acts first: roll, then pitch about X, then yaw about the world's up axis.
  // With z at 0 the horizon therefore stays level whatever the yaw.
  return glm::angleAxis(glm::radians(degrees.y), Engine::Vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(degrees.x), Engine::Vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(degrees.z), Engine::Vec3(0, 0, 1));
}

QubInput::PlayerActions Actions() { return Utility::Input().Player(); }

bool IsWater(const Block* block) { return block != nullptr && block->ID == Block::Water; }

// Counts as Survival while no world exists.
WorldMode CurrentMode() {
  const QubWorld* world = QubWorld::Instance();
  return world ? world->Mode.Value() : WorldMode::Survival;
}

}  // namespace

// Falls back to the body's own transform when there is no main camera, so callers may use the
// result without a null check.
Engine::Transform* InputComponent::Self() const {
  const Engine::Camera* camera = Engine::Camera::main();
  return camera ? camera->transform() : transform();
}

void InputComponent::OnEnable() {
  property = GetComponent<PropertyComponent>();
  SubscribeInput();
  // The handle is kept so that OnDisable can cancel a wait for the save that has not finished.
  placing = Engine::Scheduler::Start(MoveToSavedPosition(), "InputComponent.MoveToSavedPosition", Watch());
}

void InputComponent::OnDisable() {
  UnsubscribeInput();
  placing.Cancel();
}

Engine::Task<void> InputComponent::MoveToSavedPosition() {
  // Named before it is awaited: GCC 12 destroys a temporary awaitable twice.
  auto loaded = Engine::WaitUntil([] {
    const SaveDataManager* save = SaveDataManager::Instance();
    return save != nullptr && save->isInit;
  });
  co_await loaded;
  // The wait has ensured an initialised manager. Without player data the body stays where it is.
  if (const PlayerData* data = SaveDataManager::Instance()->LoadPlayerData()) PlaceOnCell(data->savePos);
}

// Keeps the notification's address beside the token, so the notification must outlive the
// subscription; UnsubscribeInput removes through that pointer.
void InputComponent::Subscribe(Notification& notification, Notification::Callback handler) {
  subscriptions.emplace_back(&notification, notification.Add(std::move(handler)));
}

void InputComponent::SubscribeInput() {
  using Context = Engine::InputAction::CallbackContext;
  // Move and Look keep their last value until the canceled event zeroes it, so a held stick goes
  // on acting without new events.
  const QubInput::PlayerActions actions = Actions();
  Subscribe(actions.Move().performed, [this](const Context& context) {
    moveDir = context.ReadValue<Engine::Vec2>();
    animationName.SetValue(Consts::Animation::Move);
  });
  Subscribe(actions.Move().canceled, [this](const Context&) {
    moveDir = Engine::Vec2(0);
    animationName.SetValue(Consts::Animation::Idle);
  });
  Subscribe(actions.Look().performed, [this](const Context& context) {
    const Engine::Vec2 look = context.ReadValue<Engine::Vec2>();
    lookDir = Engine::Vec3(look.x, look.y, 0);
  });
  Subscribe(actions.Look().canceled, [this](const Context&) { lookDir = Engine::Vec3(0); });
  // Press and release both arrive: the release ends a swimmer's rise.
  // While a menu is shown the menus read the gamepad themselves (its south button taps a slot):
  // the player's buttons do not act.
  const auto menuShown = [] {
    const UI* ui = UI::Instance();
    return ui != nullptr && ui->IsInUI();
  };
  Subscribe(actions.Jump().performed, [this, menuShown](const Context& context) {
    // CanJump is evaluated only for a press, since a release already makes the expression false. A
    // press in mid-air therefore leaves no jump waiting for the landing.
    if (!menuShown()) jump = context.ReadValueAsButton() && CanJump();
  });
  Subscribe(actions.Run().performed, [this, menuShown](const Context&) {
    // Run is a toggle: each performed event flips it and it holds until the next.
    if (!menuShown()) run = !run;
  });
  Utility::Input().Enable();
}

void InputComponent::UnsubscribeInput() {
  for (const auto& [notification, token] : subscriptions) notification->Remove(token);
  subscriptions.clear();
  Utility::Input().Disable();
}

bool InputComponent::IsJumpHeld() { return Actions().Jump().IsPressed(); }

void InputComponent::PlaceOnCell(Engine::Int3 cell) {
  const Engine::BoxCollider* collider = boxCollider();
  // Cells are centred on whole coordinates, so the floor of cell y lies at y - 0.5. With a
  // collider centred at 0 and 2 high, bottom is -1 and cell 10 puts the body at 10.5, its
  // underside at 9.5. Without a collider, -0.5 puts the origin at the cell's centre.
  const float bottom = collider ? collider->center.y - collider->size.y / 2 : -0.5f;
  Teleport(Engine::Vec3(cell) + Engine::Vec3(0, -0.5f - bottom, 0));
}

void InputComponent::Teleport(Engine::Vec3 position) {
  transform()->SetPosition(position);
  if (Engine::Rigidbody* physicsBody = body()) physicsBody->velocity = Engine::Vec3(0);
  // Forgets a fall in progress, otherwise the height lost by the move would count as fall damage.
  lastFallHeight = -1;
  // Sets the smoothed position itself, so the camera does not glide over from the old place.
  cameraPosition = position + Engine::Vec3(0, kEyeOffset, 0);
  if (Engine::Camera* camera = Engine::Camera::main()) camera->transform()->SetPosition(cameraPosition);
  // At once, not with the next Update: a save in this frame writes where the player now is.
  if (SaveDataManager* save = SaveDataManager::Instance(); save && save->isInit) {
    if (PlayerData* data = save->LoadPlayerData()) data->savePos = WorldCell::Round(position);
  }
}

void InputComponent::SetLook(float yaw, float pitch) {
  // The result is stored in euler because UpdateCamera adds each look delta to it. fmod keeps the
  // sign: a yaw of -370 becomes -10.
  euler = Engine::Vec3(std::clamp(pitch, -kPitchLimit, kPitchLimit), std::fmod(yaw, 360.0f), 0);
  cameraRotation = FromEuler(euler);
  if (Engine::Camera* camera = Engine::Camera::main()) camera->transform()->SetRotation(cameraRotation);
}

// False too when there is no chunk system or no chunk at the body, which keeps the body kinematic
// in Update.
bool InputComponent::IsGroundReady() const {
  const ChunkSystem* chunks = QubWorld::Entity;
  const ChunkEntity* chunk = chunks ? chunks->GetNearestChunk(WorldCell::Round(transform()->position())) : nullptr;
  return chunk != nullptr && chunk->AppliedBuilds() > 0;
}

bool InputComponent::CanJump() const {
  if (isInWater) return true;
  const Engine::Ray down(transform()->position(), Engine::Vec3(0, -1, 0));
  return Engine::Physics::Raycast(down, kGroundProbe, mask).has_value();
}

void InputComponent::Update() {
  // A free pointer (a menu, Alt held, no focus) belongs to the screens, not to the player.
  if (Engine::InputSystem::Main().GetMouse().IsCursorVisible()) return;
  const float dt = Engine::Time::deltaTime();
  const WorldMode mode = CurrentMode();
  // Decided anew every frame, so the body is released as soon as its chunk is ready and held again
  // if it enters one that is not.
  if (Engine::Rigidbody* physicsBody = body())
    physicsBody->isKinematic = mode == WorldMode::Spectator || !Initialization::InitCompleted() || !IsGroundReady();

  const float moving = glm::length(moveDir);
  // Bobbing needs Survival and some movement. A stick pushed halfway gives a target of 0.6, a full
  // push 0.7.
  const float target = moving * moving < 1e-10f || mode != WorldMode::Survival
                           ? 0.0f
                           : glm::mix(0.5f, 0.7f, std::min(moving, 1.0f));
  wobbleIntensity = glm::mix(wobbleIntensity, target, Clamp01(dt * 16));

  UpdateCamera(dt);
  if (mode == WorldMode::Spectator) SpectatorMovement(dt);
  else Movement(mode);
  TurnBody(dt);
  CheckWater();

  SaveDataManager* save = SaveDataManager::Instance();
  const Engine::Rigidbody* physicsBody = body();
  // A kinematic body is skipped, so neither spectator flight nor a body held during loading
  // overwrites the saved cell here.
  if (save && save->isInit && physicsBody && !physicsBody->isKinematic) {
    if (PlayerData* data = save->LoadPlayerData()) data->savePos = WorldCell::Round(transform()->position());
  }
  HandOperation::Step(*this);
}

void InputComponent::UpdateCamera(float dt) {
  Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return;
  Engine::Transform& view = *camera->transform();
  const GameSettings& settings = GameSettings::Current();
  // With the touch controls the look comes from a finger, else from the mouse (or a pad).
  const float sensitivity = PlayMenu::touchControls ? settings.touchSensitivity : settings.mouseSensitivity;
  // Not scaled by frame time, as look input is taken per frame. With both settings at 1, a look x
  // of 10 turns the view 1.5 degrees.
  const float turn = cameraRotationSpeed * settings.cameraSpeed * sensitivity;
  // Pitch counts downward, so upward look is subtracted. Stopping short of 90 degrees keeps the
  // view from tipping over.
  const float pitch = std::clamp(euler.x - lookDir.y * turn, -kPitchLimit, kPitchLimit);
  const float yaw = euler.y + lookDir.x * turn;
  euler.x = pitch;
  euler.y = yaw;
  cameraRotation = FromEuler(euler);
  const Engine::Vec3 eye = transform()->position() + Engine::Vec3(0, kEyeOffset, 0);
  // The first frame snaps to the eye; later ones cover part of the remaining gap, 40% at dt 0.02.
  cameraPosition = cameraPlaced ? glm::mix(cameraPosition, eye, Clamp01(dt * 20)) : eye;
  cameraPlaced = true;
  const float moving = std::min(glm::length(moveDir), 1.0f);
  // The phase also advances at rest, where wobbleIntensity fades the bob out instead.
  wobble += glm::mix(1.0f, 1.3f, moving) * dt * 8;

  // Starts from the pose without bob each frame; building on the view's current transform would
  // let the bob offsets pile up.
  view.SetRotation(cameraRotation);
  view.SetPosition(cameraPosition);
  if (pitch > -kBobPitchLimit && pitch < kBobPitchLimit) {
    const float w = wobbleIntensity;
    // Pitch and lift use twice the phase of roll, yaw and sideways shift, so the view dips twice
    // for each sway from side to side.
    RotateSelf(view, Engine::Vec3(0, 0, 1), w * 0.2f * std::sin(wobble));
    RotateSelf(view, Engine::Vec3(1, 0, 0), w * 0.3f * std::sin(2 * wobble));
    RotateSelf(view, Engine::Vec3(0, 1, 0), w * -0.2f * std::sin(wobble));
    view.SetPosition(view.position() + view.up() * (w * 0.05f * std::sin(2 * wobble)) +
                     view.right() * (w * 0.05f * std::sin(wobble)));
  }
  if (Engine::GameObject* headObject = head.Get()) {
    Engine::Transform& headTransform = *headObject->transform();
    headTransform.LookAt(headTransform.position() + view.forward());
  }
}

void InputComponent::SpectatorMovement(float dt) {
  const Engine::Transform* view = Self();
  const float speed = run ? kFastFlySpeed : kFlySpeed;
  Engine::Vec3 forward = view->forward(), right = view->right();
  // Flattened and normalised so that looking up or down does not slow level flight; a direction
  // with no horizontal part becomes zero.
  forward.y = right.y = 0;
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : Engine::Vec3(0);
  right = glm::length(right) > 1e-5f ? glm::normalize(right) : Engine::Vec3(0);
  const Engine::InputSystem& input = Engine::InputSystem::Main();
  // Space and Left Shift straight from the keyboard; Jump also rises, for pads and phones.
  const bool up = input.GetKey(Engine::Key::Space).held || IsJumpHeld();
  const bool down = input.GetKey(Engine::Key::LeftShift).held;
  // Holding both cancels out, and run does not speed up the vertical part.
  const float vertical = (up ? kFlySpeed : 0.0f) - (down ? kFlySpeed : 0.0f);
  const Engine::Vec3 step = (forward * moveDir.y + right * moveDir.x) * (speed * dt) + Engine::Vec3(0, vertical * dt, 0);
  if (step != Engine::Vec3(0)) transform()->SetPosition(transform()->position() + step);
}

void InputComponent::TurnBody(float dt) {
  Engine::Transform* self = transform();
  if (self->childCount() == 0) return;
  Engine::Transform& figure = *self->GetChild(0);
  const Engine::Transform* view = Self();
  Engine::Vec3 direction = view->position() + view->forward() - figure.position();
  direction.y = 0;
  if (glm::length(direction) < 1e-5f) return;
  // Taking x before z makes yaw 0 face +Z, as in SetLook: a direction of (1, 0, 0) gives 90
  // degrees.
  const float yaw = std::atan2(direction.x, direction.z);
  const Engine::Quat target = glm::angleAxis(yaw, Engine::Vec3(0, 1, 0));
  figure.SetLocalRotation(glm::slerp(figure.localRotation(), target, Clamp01(dt * 10)));
}

void InputComponent::CheckWater() {
  if (!Initialization::InitCompleted()) return;
  const Engine::Int3 cell = QubWorld::GetPlayerPosition();
  // Blocks are looked up only when the cell changes; the oxygen call below runs every frame.
  if (cell != _prevCameraBlockPos) {
    const ChunkSystem* chunks = QubWorld::Entity;
    const Block* previous = chunks ? chunks->GetBlock(_prevCameraBlockPos) : nullptr;
    const Block* current = chunks ? chunks->GetBlock(cell) : nullptr;
    // Follows the current cell whenever both are known, so passing through a plant or a torch
    // on the way out of water still counts as leaving it.
    if (previous != nullptr && current != nullptr && IsWater(current) != isInWater) {
      isInWater = IsWater(current);
      if (Engine::GameObject* overlay = waterVolumn.Get()) overlay->SetActive(isInWater);
      if (property) property->ResetTime();
    }
    _prevCameraBlockPos = cell;
  }
  if (property) property->ApplyOxygen(isInWater ? -1 : 1);
}

void InputComponent::Movement(WorldMode mode) {
  const GameSettings& settings = GameSettings::Current();
  // Copied every frame before the base call that reads them, so a changed setting acts at once.
  // FallDamage comes last because it judges the velocity that call leaves.
  walkMultiplier = settings.walkingSpeed;
  runMultiplier = settings.runningSpeed;
  MotionComponent::Movement(mode);
  FallDamage();
}

void InputComponent::FallDamage() {
  const Engine::Rigidbody* physicsBody = body();
  if (physicsBody == nullptr) return;
  const float vy = physicsBody->velocity.y;
  const int height = static_cast<int>(std::nearbyint(transform()->position().y));
  if (lastFallHeight < 0 && vy < -0.005f) {
    lastFallHeight = height;
  } else if (vy > -0.005f && lastFallHeight >= 0) {
    // The first 3 units are free: falling from 20 to 14 is a drop of 6 and costs 3 health, a drop
    // of 3 costs nothing. Ending in water costs nothing either.
    const int drop = lastFallHeight - height;
    if (lastFallHeight >= 1 && drop > 3 && !isInWater && property) property->ApplyHealth(3 - drop);
    // A fall that began at height 0 is not counted, but it ends too, so the next one counts.
    lastFallHeight = -1;
  }
}

void InputComponent::OnHit() {
  Engine::AudioSystem::Main().PlayOneShot("classic_hurt", transform()->position());
}

}  // namespace Qub
