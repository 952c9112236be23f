#include "game/blocks/EffectSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "game/blocks/BlockEntity.h"
#include "game/blocks/BlockPickComponent.h"
#include "game/core/AudioSystem.h"
#include "game/data/BagItemData.h"
#include "game/player/CuboidMesh.h"
#include "game/tables/Consts.h"
#include "game/tables/Layer.h"
#include "game/world/QubWorld.h"

namespace Qub {
namespace {

// A loose cloud of small cubes round the origin, of one colour with a little variation.
std::shared_ptr<Engine::Mesh> Burst(Engine::Color color, float spread, float cube, int count) {
  std::vector<CuboidMesh::Box> boxes;
  for (int i = 0; i < count; ++i) {
    // A fixed scatter: the same burst every time, spread over all directions.
    const float a = static_cast<float>(i) * 2.39996f;
    const float h = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float flat = std::sqrt(1 - h * h);
    const Engine::Vec3 at(std::cos(a) * flat * spread, h * spread, std::sin(a) * flat * spread);
    const float shade = 0.85f + 0.15f * static_cast<float>(i % 3) / 2;
    boxes.push_back({at, Engine::Vec3(cube), {color.r * shade, color.g * shade, color.b * shade, color.a}});
  }
  return CuboidMesh::Build(boxes);
}

}  // namespace

void EffectSystem::PlayEffect(const std::shared_ptr<Engine::Mesh>& mesh, Engine::Vec3 position, float scale,
                              float seconds) {
  Engine::GameObject* effect = gameObject()->scene()->CreateGameObject("Effect");
  effect->SetLayer(Layer::IgnoreRaycast);
  effect->transform()->SetPosition(position);
  effect->transform()->SetLocalScale(Engine::Vec3(scale * 0.4f));
  effect->AddComponent<Engine::MeshFilter>()->SetMesh(mesh);
  auto material = std::make_shared<Engine::Material>();
  material->SetRenderMode(Engine::RenderMode::Transparent);
  effect->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  Engine::Handle<Engine::GameObject> handle(effect);
  Engine::TweenScale(*effect->transform(), Engine::Vec3(scale), seconds).OnComplete([handle] {
    if (Engine::GameObject* done = handle.Get()) Engine::Destroy(done);
  });
}

void EffectSystem::PlayBloodEffect(Engine::Vec3 position) {
  static const std::shared_ptr<Engine::Mesh> blood = Burst({0.75f, 0.05f, 0.05f, 0.9f}, 0.3f, 0.08f, 10);
  PlayEffect(blood, position, 1, 0.35f);
}

void EffectSystem::PlayExplodeEffect(Engine::Vec3 position) {
  static const std::shared_ptr<Engine::Mesh> smoke = Burst({0.92f, 0.9f, 0.86f, 0.7f}, 1.2f, 0.6f, 24);
  PlayEffect(smoke, position, 2, 0.6f);
  AudioSystem::Play("Explode", position);
}

void EffectSystem::PlayBlockBreakEffect(Engine::Vec3 position, Engine::Color color) {
  PlayEffect(Burst(color, 0.35f, 0.12f, 8), position, 1, 0.4f);
}

BlockPickComponent* EffectSystem::Spawn(std::uint32_t id, Engine::Vec3 position) {
  const QubWorld* world = QubWorld::Instance();
  if (world == nullptr || world->Mode.Value() != WorldMode::Survival) return nullptr;
  Engine::GameObject* drop = gameObject()->scene()->CreateGameObject("Drop");
  // Out of the hand's ray and the ground probes.
  drop->SetLayer(Layer::IgnoreRaycast);
  drop->transform()->SetPosition(position);
  drop->AddComponent<BlockEntity>()->Init(id, Consts::Value::BlockDropScale);
  auto* pick = drop->AddComponent<BlockPickComponent>();
  std::erase_if(drops, [](const Engine::Handle<BlockPickComponent>& d) { return !d; });
  drops.emplace_back(pick);
  return pick;
}

BlockPickComponent* EffectSystem::DropBlockEntity(std::uint32_t id, Engine::Vec3 position, int count) {
  BlockPickComponent* pick = Spawn(id, position);
  if (pick) pick->Init(id, count);
  return pick;
}

BlockPickComponent* EffectSystem::DropBlockEntity(std::shared_ptr<BagItemData> data, Engine::Vec3 position) {
  BlockPickComponent* pick = Spawn(data->id, position);
  if (pick) pick->Init(std::move(data));
  return pick;
}

std::vector<BlockPickComponent*> EffectSystem::Drops() {
  std::vector<BlockPickComponent*> live;
  for (const auto& drop : drops)
    if (BlockPickComponent* pick = drop.Get()) live.push_back(pick);
  return live;
}

}  // namespace Qub
