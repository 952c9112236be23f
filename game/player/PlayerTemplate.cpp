#include "game/player/PlayerTemplate.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/blocks/CrackEntity.h"
#include "game/player/CuboidMesh.h"
#include "game/player/HandComponent.h"
#include "game/player/InputComponent.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Layer.h"
#include "game/tables/Tags.h"

namespace Qub {
namespace {

constexpr Engine::Color kSkin{0.86f, 0.67f, 0.52f, 1};
constexpr Engine::Color kHair{0.32f, 0.2f, 0.12f, 1};
constexpr Engine::Color kShirt{0.18f, 0.55f, 0.6f, 1};
constexpr Engine::Color kTrousers{0.22f, 0.25f, 0.5f, 1};
constexpr Engine::Color kEye{0.1f, 0.1f, 0.15f, 1};
// The hand and its item lie within this of the eye.
constexpr float kHandCameraReach = 4;

// Makes shape draw boxes with a material of its own; returns it.
Engine::GameObject* AddShape(Engine::GameObject* shape, const std::vector<CuboidMesh::Box>& boxes, Engine::RenderMode mode) {
  shape->AddComponent<Engine::MeshFilter>()->SetMesh(CuboidMesh::Build(boxes));
  auto material = std::make_shared<Engine::Material>();
  material->SetRenderMode(mode);
  shape->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return shape;
}

// The figure, feet at the collider's bottom, facing +Z; returns its head.
Engine::GameObject* AddFigure(Engine::GameObject& player) {
  const float feet = PlayerTemplate::kColliderCenter.y - PlayerTemplate::kColliderSize.y / 2;
  Engine::GameObject* body = AddShape(Engine::GameObject::Create("Body", player.transform()),
                                      {{{-0.13f, feet + 0.375f, 0}, {0.24f, 0.75f, 0.26f}, kTrousers},
                                       {{0.13f, feet + 0.375f, 0}, {0.24f, 0.75f, 0.26f}, kTrousers},
                                       {{0, feet + 1.1f, 0}, {0.52f, 0.7f, 0.28f}, kShirt},
                                       {{-0.36f, feet + 1.1f, 0}, {0.2f, 0.7f, 0.22f}, kSkin},
                                       {{0.36f, feet + 1.1f, 0}, {0.2f, 0.7f, 0.22f}, kSkin}},
                                      Engine::RenderMode::Opaque);
  Engine::GameObject* head = AddShape(Engine::GameObject::Create("Head", body->transform()),
                                      {{{0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}, kSkin},
                                       {{0, 0.37f, -0.02f}, {0.42f, 0.08f, 0.42f}, kHair},
                                       {{-0.09f, 0.22f, 0.2f}, {0.07f, 0.05f, 0.02f}, kEye},
                                       {{0.09f, 0.22f, 0.2f}, {0.07f, 0.05f, 0.02f}, kEye}},
                                      Engine::RenderMode::Opaque);
  head->transform()->SetLocalPosition({0, feet + 1.45f, 0});
  body->SetLayer(Layer::Player);
  head->SetLayer(Layer::Player);
  return head;
}

}  // namespace

Engine::GameObject* PlayerTemplate::Create(Engine::Scene& scene) {
  Engine::Time::SetFixedDeltaTime(kFixedStep);
  Engine::Physics::SetGravity(kGravity);

  Engine::GameObject* player = scene.CreateGameObject("Player");
  player->SetTag(std::string(Tags::Player));
  player->SetLayer(Layer::Player);
  auto* body = player->AddComponent<Engine::Rigidbody>();
  body->mass = kMass;
  body->isKinematic = true;  // until start-up completes
  auto* collider = player->AddComponent<Engine::BoxCollider>();
  collider->size = kColliderSize;
  collider->center = kColliderCenter;

  Engine::GameObject* eye = scene.CreateGameObject("Main Camera");
  eye->SetTag(Engine::Camera::kMainCameraTag);
  auto* camera = eye->AddComponent<Engine::Camera>();
  camera->cullingMask &= ~(1u << Layer::Player) & ~(1u << Layer::Hand);
  // The eye may come within the body's half width (0.3) of a wall; a nearer clip keeps the wall
  // whole.
  camera->nearClipPlane = 0.05f;
  // The hand is drawn after the world on a cleared depth, over any wall it would reach into,
  // and keeps its look whatever the field of view.
  auto* handCamera = Engine::GameObject::Create("Hand Camera", eye->transform())->AddComponent<Engine::Camera>();
  handCamera->depth = camera->depth + 1;
  handCamera->clearFlags = Engine::CameraClearFlags::Depth;
  handCamera->cullingMask = 1u << Layer::Hand;
  handCamera->nearClipPlane = 0.01f;
  handCamera->farClipPlane = kHandCameraReach;
  Engine::GameObject* water = AddShape(Engine::GameObject::Create("WaterVolumn", eye->transform()),
                                       {{{0, 0, 0.1f}, {4, 4, 0.01f}, {0.16f, 0.3f, 0.75f, 0.45f}}},
                                       Engine::RenderMode::Transparent);
  water->SetActive(false);
  Engine::GameObject* highlight = AddShape(scene.CreateGameObject("Highlight"), {{{0, 0, 0}, {1, 1, 1}, {1, 1, 1, 0.18f}}},
                                           Engine::RenderMode::Transparent);
  // The cuboid faces are wound to be seen from inside; the highlight is seen from outside.
  highlight->GetComponent<Engine::MeshRenderer>()->GetSharedMaterial()->SetCullMode(Engine::CullMode::Off);
  highlight->SetActive(false);

  // Armour comes from what is worn; with nothing worn it is 0.
  player->AddComponent<PropertyComponent>()->ApplyArm(0);
  auto* controller = player->AddComponent<InputComponent>();
  controller->head = AddFigure(*player);
  controller->cameraRotationSpeed = kCameraRotationSpeed;
  controller->mask = Engine::kAllLayers & ~(1u << Layer::Player) & ~(1u << Layer::IgnoreRaycast);
  controller->waterVolumn = water;
  controller->highlight = highlight;
  controller->crackEntity = CrackEntity::Create(scene);
  player->AddComponent<HandComponent>()->CreateHand(*eye->transform());
  return player;
}

}  // namespace Qub
