/*
 * Builds the creatures in code: a table of kinds gives id, name and collider size, and Make turns
 * a row into a template that assembles the object when it is instantiated. Of picks the behaviour
 * class and reach for an id, and Configs wraps each template in the CreatureConfig that the
 * creature system runs. A model that cannot be loaded costs only the figure; the body and
 * behaviour are still made. Templates refer to rows of the table, so the table must stay unchanged
 * once built.
 */
#include "game/creatures/CreatureTemplates.h"

#include <memory>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CuboidModel.h"
#include "engine/anim/ModelInstance.h"
#include "engine/anim/ModelMeshBuilder.h"
#include "game/blocks/ModelLibrary.h"
#include "game/creatures/AnimalEntity.h"
#include "game/creatures/CreeperEntity.h"
#include "game/creatures/FlyAnimalEntity.h"
#include "game/creatures/MeleeEntity.h"
#include "game/creatures/RemoteEntity.h"
#include "game/creatures/ThrowEntity.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Layer.h"
#include "game/world/Weather.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto CreatureTemplatesLog =
    Lumo::GameLog("CreatureTemplates", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {
namespace {

// One row serves the object's name, the model path and the collider, so renaming a kind also
// changes which model file is loaded.
struct Kind {
  std::uint32_t id;
  const char* name;  // also the model's file name
  Engine::Vec3 size;  // the collider, centred on the object
};

// Built on first use and never changed, so references to its rows stay valid for the rest of the
// run. The templates made below rely on this.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds{
      {CreatureTemplates::Pig, "Pig", {0.8f, 0.9f, 0.9f}},
      {CreatureTemplates::Cow, "Cow", {0.9f, 1.3f, 1.1f}},
      {CreatureTemplates::Sheep, "Sheep", {0.8f, 1.1f, 1.0f}},
      {CreatureTemplates::Chicken, "Chicken", {0.4f, 0.7f, 0.5f}},
      {CreatureTemplates::Bird, "Bird", {0.5f, 0.4f, 0.5f}},
      {CreatureTemplates::Zombie, "Zombie", {0.6f, 1.8f, 0.6f}},
      {CreatureTemplates::Skeleton, "Skeleton", {0.6f, 1.8f, 0.6f}},
      {CreatureTemplates::Creeper, "Creeper", {0.6f, 1.7f, 0.6f}},
  };
  return kinds;
}

// The drawing of the named model; null when it cannot be read (logged once), and the creature
// then goes unseen.
std::shared_ptr<const Engine::ModelDrawing> Drawing(const std::string& name) {
  if (Lumo::AssetSystem::Instance() == nullptr) {
    CreatureTemplatesLog.Error(fmt::format("no asset system; the {} model is not shown", name));
    return nullptr;
  }
  // For "Pig" the path becomes Assets/Res/MainBundle/Models/Creatures/Pig.json.
  return ModelLibrary::Load(fmt::format(fmt::runtime(CreatureTemplates::ModelPath), name));
}

// The figure as the first child of creature: one copy of the kind's model, drawn with every
// other copy in one instanced pass, posed by its Animator.
void AddModel(Engine::GameObject& creature, const std::string& name) {
  // The child is created before the drawing is loaded, so it exists as the first child even when
  // there is nothing to show.
  Engine::GameObject* model = Engine::GameObject::Create("Model", creature.transform());
  model->SetLayer(Layer::AI);
  const std::shared_ptr<const Engine::ModelDrawing> drawing = Drawing(name);
  if (!drawing) return;
  model->AddComponent<Engine::ModelInstance>()->SetDrawing(drawing);
  // A model without states gets no Animator, as it would have nothing to play.
  if (!drawing->model->states.empty()) model->AddComponent<Engine::Animator>()->SetModel(drawing->model);
}

// The lambda keeps a reference to kind, not a copy, so kind must be a row of Kinds(); a local Kind
// would dangle by the time the template runs. reach is copied.
template <class Behaviour>
Engine::Template Make(const Kind& kind, float reach) {
  return [&kind, reach](Engine::Scene& scene) {
    Engine::GameObject* creature = scene.CreateGameObject(kind.name);
    creature->SetLayer(Layer::AI);
    auto* body = creature->AddComponent<Engine::Rigidbody>();
    body->mass = CreatureTemplates::kMass;
    // Decided at compile time from the class: FlyAnimalEntity and classes derived from it float,
    // the others fall.
    body->useGravity = !std::is_base_of_v<FlyAnimalEntity, Behaviour>;
    creature->AddComponent<Engine::BoxCollider>()->size = kind.size;
    creature->AddComponent<PropertyComponent>()->ApplyArm(0);
    AddModel(*creature, kind.name);
    auto* behaviour = creature->AddComponent<Behaviour>();
    behaviour->creatureID = kind.id;
    behaviour->reachRadius = reach;
    // With if constexpr the assignment is dropped for other behaviours, so they need no
    // throwEntity member.
    if constexpr (std::is_same_v<Behaviour, RemoteEntity>) behaviour->throwEntity = CreatureTemplates::Projectile();
    return creature;
  };
}

// Of passes only ids that have a row, so the fallback to the first row just gives the function a
// result on every path.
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
    // An empty template makes CreatureConfig::Add log an error and return null.
    default: return {};
  }
}

std::vector<CreatureConfig> CreatureTemplates::Configs() {
  const auto day = static_cast<std::int32_t>(Weather::Day), night = static_cast<std::int32_t>(Weather::Neight);
  std::vector<CreatureConfig> configs;
  // The order of the rows becomes the order in which the system updates and lists the kinds.
  for (const Kind& kind : Kinds()) {
    CreatureConfig config;
    config.creatureTemplate = Of(kind.id);
    config.creatureID = kind.id;
    config.isFlying = kind.id == Bird;
    // The split relies on the numbering: Bird, 10, lies below Zombie, 20, and lives by day, while
    // Creeper, 22, lives by night. A new daytime kind needs an id below Zombie or a change here.
    config.condition = kind.id < Zombie ? day : night;
    configs.push_back(std::move(config));
  }
  return configs;
}

Engine::Template CreatureTemplates::Projectile() {
  return [](Engine::Scene& scene) {
    Engine::GameObject* arrow = scene.CreateGameObject("Arrow");
    arrow->SetLayer(Layer::IgnoreRaycast);
    // Without a drawing the arrow still gets its ThrowEntity and works unseen.
    if (const auto drawing = Drawing("Arrow")) arrow->AddComponent<Engine::ModelInstance>()->SetDrawing(drawing);
    arrow->AddComponent<ThrowEntity>();
    return arrow;
  };
}

}  // namespace Qub
