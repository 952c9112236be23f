/*
 * Drives a free-flying player: Create builds the object with its camera child, Start points the
 * camera and begins waiting for the save, and Update turns mouse and key input into look and
 * movement. The view angles live in yaw and pitch and reach the camera through ApplyLook, while
 * the root object is moved but not turned. The player record in SaveDataManager is used both ways:
 * its cell places the player, and Update writes the current cell back.
 */
#include "game/player/FlyController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Scheduler.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/tables/Tags.h"
#include "game/world/WorldCell.h"

namespace Qub {

Engine::GameObject* FlyController::Create(Engine::Scene& scene) {
  Engine::GameObject* player = scene.CreateGameObject("Player");
  player->SetTag(std::string(Tags::Player));
  Engine::GameObject* eye = Engine::GameObject::Create("Main Camera", player->transform());
  eye->SetTag(Engine::Camera::kMainCameraTag);
  eye->transform()->SetLocalPosition({0, kEyeHeight, 0});
  eye->AddComponent<Engine::Camera>();
  player->AddComponent<FlyController>();
  return player;
}

// fmod keeps the sign while bounding yaw: 370 becomes 10 and -370 becomes -10. Stopping pitch
// short of 90 keeps the view from tipping over the vertical.
void FlyController::SetLook(float newYaw, float newPitch) {
  yaw = std::fmod(newYaw, 360.0f);
  pitch = std::clamp(newPitch, -kPitchLimit, kPitchLimit);
  ApplyLook();
}

Engine::Camera* FlyController::GetCamera() const {
  return gameObject()->GetComponentInChildren<Engine::Camera>(true);
}

void FlyController::OnEnable() {
  Engine::Mouse& mouse = Engine::InputSystem::Main().GetMouse();
  mouse.SetRelativeMode(true);
  mouse.SetCursorLocked(true);
}

void FlyController::OnDisable() {
  Engine::Mouse& mouse = Engine::InputSystem::Main().GetMouse();
  mouse.SetRelativeMode(false);
  mouse.SetCursorLocked(false);
}

void FlyController::Start() {
  // Puts yaw and pitch on the camera before any mouse motion; otherwise it would keep its own
  // rotation until the first SetLook.
  ApplyLook();
  placing = Engine::Scheduler::Start(MoveToSavedPosition(), "FlyController.MoveToSavedPosition", Watch());
}

Engine::Task<void> FlyController::MoveToSavedPosition() {
  auto loaded = Engine::WaitUntil([] {
    const SaveDataManager* save = SaveDataManager::Instance();
    return save != nullptr && save->isInit;
  });
  co_await loaded;
  // Without a player record the player stays where it is.
  if (const PlayerData* data = SaveDataManager::Instance()->LoadPlayerData())
    transform()->SetPosition(Engine::Vec3(data->savePos));
}

void FlyController::Update() {
  const Engine::InputSystem& input = Engine::InputSystem::Main();
  if (!Initialization::InitCompleted() || input.GetMouse().IsCursorVisible()) return;

  const Engine::Vec2 turn = input.GetMouseDelta() * lookSpeed;
  if (turn != Engine::Vec2(0)) SetLook(yaw + turn.x, pitch - turn.y);

  using Engine::Key;
  auto axis = [&input](Key positive, Key negative) {
    return (input.GetKey(positive).held ? 1.0f : 0.0f) - (input.GetKey(negative).held ? 1.0f : 0.0f);
  };
  Engine::Vec2 move(axis(Key::D, Key::A), axis(Key::W, Key::S));
  // Keeps diagonals no faster than straight moves: W and D give (1, 1), which becomes about (0.71,
  // 0.71). A zero vector is left alone because normalising it would divide by zero.
  if (move != Engine::Vec2(0)) move = glm::normalize(move);
  const float speed = input.GetKey(Key::LeftCtrl).held ? kFastSpeed : kSpeed;
  const float radians = glm::radians(yaw);
  // At yaw 90 forward is (1, 0, 0) and right is (0, 0, -1). Pitch is left out, so looking down
  // does not sink the player.
  const Engine::Vec3 forward(std::sin(radians), 0, std::cos(radians));
  const Engine::Vec3 right(std::cos(radians), 0, -std::sin(radians));
  const Engine::Vec3 step = (forward * move.y + right * move.x) * speed +
                            Engine::Vec3(0, axis(Key::Space, Key::LeftShift) * kSpeed, 0);
  if (step != Engine::Vec3(0))
    transform()->SetPosition(transform()->position() + step * Engine::Time::deltaTime());

  if (SaveDataManager* save = SaveDataManager::Instance(); save && save->isInit) {
    if (PlayerData* data = save->LoadPlayerData()) data->savePos = WorldCell::Round(transform()->position());
  }
}

void FlyController::ApplyLook() {
  if (Engine::Camera* camera = GetCamera()) {
    // The pitch turn applies first and the yaw turn about the world's up axis second, which keeps
    // the horizon level.
    const Engine::Quat turn = glm::angleAxis(glm::radians(yaw), Engine::Vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(pitch), Engine::Vec3(1, 0, 0));
    camera->transform()->SetRotation(turn);
  }
}

}  // namespace Qub
