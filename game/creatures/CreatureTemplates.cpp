#include "game/creatures/CreatureTemplates.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/creatures/AnimalEntity.h"
#include "game/creatures/CreeperEntity.h"
#include "game/creatures/FlyAnimalEntity.h"
#include "game/creatures/MeleeEntity.h"
#include "game/creatures/RemoteEntity.h"
#include "game/creatures/ThrowEntity.h"
#include "game/player/CuboidMesh.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Layer.h"
#include "game/world/Weather.h"

namespace Qub {
namespace {

using Box = CuboidMesh::Box;

struct Kind {
  std::uint32_t id;
  const char* name;
  Engine::Vec3 size;  // the collider
  std::vector<Box> model;
};

// Four legs of the given size under a body of the given footprint, bottoms at the collider's.
std::vector<Box> Legs(Engine::Vec3 footprint, Engine::Vec3 leg, float bottom, Engine::Color color) {
  const float x = footprint.x / 2 - leg.x / 2, z = footprint.z / 2 - leg.z / 2;
  std::vector<Box> legs;
  for (const float sx : {-1.0f, 1.0f})
    for (const float sz : {-1.0f, 1.0f}) legs.push_back({{sx * x, bottom + leg.y / 2, sz * z}, leg, color});
  return legs;
}

std::vector<Box> Join(std::vector<Box> a, const std::vector<Box>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A figure on two legs with arms held forward, of collider height h.
std::vector<Box> Walker(float h, Engine::Color skin, Engine::Color shirt, Engine::Color trousers, float limb) {
  const float b = -h / 2;
  return {{{-0.13f, b + 0.375f, 0}, {limb, 0.75f, limb}, trousers},
          {{0.13f, b + 0.375f, 0}, {limb, 0.75f, limb}, trousers},
          {{0, b + 1.1f, 0}, {0.5f, 0.7f, 0.26f}, shirt},
          {{-0.33f, b + 1.33f, 0.3f}, {limb, limb, 0.65f}, skin},
          {{0.33f, b + 1.33f, 0.3f}, {limb, limb, 0.65f}, skin},
          {{0, b + 1.65f, 0}, {0.42f, 0.42f, 0.42f}, skin},
          {{-0.1f, b + 1.68f, 0.215f}, {0.09f, 0.06f, 0.02f}, {0.08f, 0.08f, 0.08f, 1}},
          {{0.1f, b + 1.68f, 0.215f}, {0.09f, 0.06f, 0.02f}, {0.08f, 0.08f, 0.08f, 1}}};
}

const std::vector<Kind>& Kinds() {
  constexpr Engine::Color pink{0.93f, 0.62f, 0.62f, 1}, snout{0.85f, 0.48f, 0.5f, 1}, dark{0.1f, 0.08f, 0.08f, 1};
  constexpr Engine::Color brown{0.38f, 0.24f, 0.14f, 1}, white{0.93f, 0.92f, 0.88f, 1}, wool{0.96f, 0.96f, 0.94f, 1};
  constexpr Engine::Color face{0.8f, 0.7f, 0.6f, 1}, yellow{0.95f, 0.75f, 0.2f, 1}, red{0.8f, 0.12f, 0.1f, 1};
  constexpr Engine::Color blue{0.2f, 0.4f, 0.75f, 1}, sky{0.45f, 0.6f, 0.9f, 1};
  constexpr Engine::Color zombie{0.35f, 0.6f, 0.35f, 1}, shirt{0.15f, 0.55f, 0.6f, 1}, jeans{0.25f, 0.25f, 0.55f, 1};
  constexpr Engine::Color bone{0.82f, 0.82f, 0.8f, 1}, creeper{0.3f, 0.68f, 0.3f, 1}, leaf{0.2f, 0.5f, 0.22f, 1};
  static const std::vector<Kind> kinds{
      {CreatureTemplates::Pig, "Pig", {0.8f, 0.9f, 0.9f},
       Join({{{0, 0.05f, 0}, {0.6f, 0.5f, 0.9f}, pink},
             {{0, 0.15f, 0.55f}, {0.45f, 0.45f, 0.3f}, pink},
             {{0, 0.08f, 0.72f}, {0.22f, 0.14f, 0.06f}, snout},
             {{-0.12f, 0.25f, 0.705f}, {0.07f, 0.07f, 0.02f}, dark},
             {{0.12f, 0.25f, 0.705f}, {0.07f, 0.07f, 0.02f}, dark}},
            Legs({0.6f, 0, 0.9f}, {0.18f, 0.3f, 0.18f}, -0.45f, pink))},
      {CreatureTemplates::Cow, "Cow", {0.9f, 1.3f, 1.1f},
       Join({{{0, 0.2f, 0}, {0.75f, 0.6f, 1.1f}, brown},
             {{0.2f, 0.3f, 0.1f}, {0.4f, 0.3f, 0.4f}, white},
             {{0, 0.35f, 0.7f}, {0.5f, 0.5f, 0.35f}, brown},
             {{0, 0.22f, 0.88f}, {0.3f, 0.2f, 0.04f}, face},
             {{-0.3f, 0.6f, 0.7f}, {0.1f, 0.12f, 0.08f}, white},
             {{0.3f, 0.6f, 0.7f}, {0.1f, 0.12f, 0.08f}, white}},
            Legs({0.75f, 0, 1.1f}, {0.22f, 0.55f, 0.22f}, -0.65f, brown))},
      {CreatureTemplates::Sheep, "Sheep", {0.8f, 1.1f, 1.0f},
       Join({{{0, 0.15f, 0}, {0.7f, 0.6f, 1.0f}, wool},
             {{0, 0.3f, 0.6f}, {0.36f, 0.38f, 0.3f}, face},
             {{-0.1f, 0.36f, 0.755f}, {0.06f, 0.06f, 0.02f}, dark},
             {{0.1f, 0.36f, 0.755f}, {0.06f, 0.06f, 0.02f}, dark}},
            Legs({0.6f, 0, 0.9f}, {0.16f, 0.45f, 0.16f}, -0.55f, face))},
      {CreatureTemplates::Chicken, "Chicken", {0.4f, 0.7f, 0.5f},
       {{{0, -0.02f, 0}, {0.36f, 0.34f, 0.45f}, white},
        {{0, 0.22f, 0.2f}, {0.24f, 0.3f, 0.2f}, white},
        {{0, 0.22f, 0.33f}, {0.12f, 0.08f, 0.08f}, yellow},
        {{0, 0.12f, 0.31f}, {0.08f, 0.1f, 0.05f}, red},
        {{-0.21f, 0, 0}, {0.06f, 0.22f, 0.3f}, white},
        {{0.21f, 0, 0}, {0.06f, 0.22f, 0.3f}, white},
        {{-0.08f, -0.27f, 0}, {0.05f, 0.16f, 0.05f}, yellow},
        {{0.08f, -0.27f, 0}, {0.05f, 0.16f, 0.05f}, yellow}}},
      {CreatureTemplates::Bird, "Bird", {0.5f, 0.4f, 0.5f},
       {{{0, 0, 0}, {0.45f, 0.2f, 0.2f}, blue},
        {{-0.28f, 0.05f, 0}, {0.14f, 0.16f, 0.16f}, blue},
        {{-0.38f, 0.04f, 0}, {0.08f, 0.05f, 0.06f}, yellow},
        {{0.05f, 0.02f, -0.3f}, {0.22f, 0.03f, 0.42f}, sky},
        {{0.05f, 0.02f, 0.3f}, {0.22f, 0.03f, 0.42f}, sky},
        {{0.3f, 0.03f, 0}, {0.18f, 0.03f, 0.14f}, blue}}},
      {CreatureTemplates::Zombie, "Zombie", {0.6f, 1.8f, 0.6f}, Walker(1.8f, zombie, shirt, jeans, 0.22f)},
      {CreatureTemplates::Skeleton, "Skeleton", {0.6f, 1.8f, 0.6f}, Walker(1.8f, bone, bone, bone, 0.12f)},
      {CreatureTemplates::Creeper, "Creeper", {0.6f, 1.7f, 0.6f},
       Join({{{0, 0.15f, 0}, {0.45f, 0.75f, 0.3f}, creeper},
             {{0, 0.62f, 0}, {0.46f, 0.46f, 0.46f}, creeper},
             {{-0.1f, 0.67f, 0.235f}, {0.1f, 0.1f, 0.02f}, dark},
             {{0.1f, 0.67f, 0.235f}, {0.1f, 0.1f, 0.02f}, dark},
             {{0, 0.54f, 0.235f}, {0.1f, 0.14f, 0.02f}, dark},
             {{0.2f, 0.2f, 0.155f}, {0.08f, 0.3f, 0.02f}, leaf}},
            Legs({0.45f, 0, 0.6f}, {0.2f, 0.33f, 0.2f}, -0.85f, creeper))},
  };
  return kinds;
}

// The figure as the first child of creature, drawn with a material of its own.
void AddModel(Engine::GameObject& creature, const Kind& kind) {
  Engine::GameObject* model = Engine::GameObject::Create("Model", creature.transform());
  model->SetLayer(Layer::AI);
  static std::map<std::uint32_t, std::shared_ptr<Engine::Mesh>> meshes;
  auto& mesh = meshes[kind.id];
  if (!mesh) mesh = CuboidMesh::Build(kind.model);
  model->AddComponent<Engine::MeshFilter>()->SetMesh(mesh);
  model->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>());
  if (kind.id == CreatureTemplates::Bird) model->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Engine::Vec3(0, 1, 0)));
}

template <class Behaviour>
Engine::Template Make(const Kind& kind, float reach) {
  return [&kind, reach](Engine::Scene& scene) {
    Engine::GameObject* creature = scene.CreateGameObject(kind.name);
    creature->SetLayer(Layer::AI);
    auto* body = creature->AddComponent<Engine::Rigidbody>();
    body->mass = CreatureTemplates::kMass;
    body->useGravity = !std::is_base_of_v<FlyAnimalEntity, Behaviour>;
    creature->AddComponent<Engine::BoxCollider>()->size = kind.size;
    creature->AddComponent<PropertyComponent>()->ApplyArm(0);
    AddModel(*creature, kind);
    auto* behaviour = creature->AddComponent<Behaviour>();
    behaviour->creatureID = kind.id;
    behaviour->reachRadius = reach;
    if constexpr (std::is_same_v<Behaviour, RemoteEntity>) behaviour->throwEntity = CreatureTemplates::Projectile();
    return creature;
  };
}

const Kind& KindOf(std::uint32_t id) {
  for (const Kind& kind : Kinds())
    if (kind.id == id) return kind;
  return Kinds().front();
}

}  // namespace

Engine::Template CreatureTemplates::Of(std::uint32_t id) {
  switch (id) {
    case Pig:
    case Cow:
    case Sheep:
    case Chicken: return Make<AnimalEntity>(KindOf(id), 2);
    case Bird: return Make<FlyAnimalEntity>(KindOf(id), 2);
    case Zombie: return Make<MeleeEntity>(KindOf(id), 2);
    case Skeleton: return Make<RemoteEntity>(KindOf(id), kShootingReach);
    case Creeper: return Make<CreeperEntity>(KindOf(id), 2);
    default: return {};
  }
}

std::vector<CreatureConfig> CreatureTemplates::Configs() {
  const auto day = static_cast<std::int32_t>(Weather::Day), night = static_cast<std::int32_t>(Weather::Neight);
  std::vector<CreatureConfig> configs;
  for (const Kind& kind : Kinds()) {
    CreatureConfig config;
    config.creatureTemplate = Of(kind.id);
    config.creatureID = kind.id;
    config.isFlying = kind.id == Bird;
    config.condition = kind.id < Zombie ? day : night;
    configs.push_back(std::move(config));
  }
  return configs;
}

Engine::Template CreatureTemplates::Projectile() {
  return [](Engine::Scene& scene) {
    Engine::GameObject* arrow = scene.CreateGameObject("Arrow");
    arrow->SetLayer(Layer::IgnoreRaycast);
    static const std::shared_ptr<Engine::Mesh> mesh = CuboidMesh::Build(
        {{{0, 0, 0}, {0.05f, 0.05f, 0.5f}, {0.45f, 0.3f, 0.15f, 1}}, {{0, 0, 0.26f}, {0.08f, 0.08f, 0.06f}, {0.6f, 0.6f, 0.62f, 1}}});
    arrow->AddComponent<Engine::MeshFilter>()->SetMesh(mesh);
    arrow->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>());
    arrow->AddComponent<ThrowEntity>();
    return arrow;
  };
}

}  // namespace Qub
