/*
 * Creates pickups for dropped items and fires the particle bursts for breaking, blood and
 * explosions. Both DropBlockEntity overloads go through Spawn, which builds the object and records
 * a handle to it, and then fill in the pickup themselves. The Play methods each describe a burst,
 * choose the atlas or the plain material and draw a fresh seed from a shared counter.
 */
#include "game/blocks/EffectSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Particles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/blocks/BlockEntity.h"
#include "game/blocks/BlockPickComponent.h"
#include "game/blocks/ModelLibrary.h"
#include "game/blocks/ModelLight.h"
#include "game/core/AudioSystem.h"
#include "game/data/BagItemData.h"
#include "game/tables/Consts.h"
#include "game/tables/Layer.h"
#include "game/world/ChunkMaterials.h"
#include "game/world/QubWorld.h"
#include "kit/AssetBundle/AssetSystem.h"

namespace Qub {
namespace {

constexpr int kTiles = Consts::Value::Division * Consts::Value::Division;

// The bits of broken blocks show the atlas; blood and smoke only their colour.
const std::shared_ptr<Engine::Material>& AtlasParticles() {
  static std::shared_ptr<Engine::Material> material;
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  auto atlas = assets ? assets->LoadObject<Engine::Texture2D>(ChunkMaterials::AtlasAddress) : nullptr;
  // The material is kept between bursts and replaced only when the loaded atlas is no longer the
  // one it shows, so an atlas that arrives or changes later is picked up.
  if (!material || material->GetMainTexture() != atlas) {
    material = std::make_shared<Engine::Material>(Engine::Shader::Find("Qub/Model"));
    material->SetMainTexture(std::move(atlas));
  }
  return material;
}

const std::shared_ptr<Engine::Material>& PlainParticles() {
  static const auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Qub/Model"));
  return material;
}

}  // namespace

BlockPickComponent* EffectSystem::Spawn(std::uint32_t id, Engine::Vec3 position) {
  const QubWorld* world = QubWorld::Instance();
  // Callers must expect null here. A pickup that is returned has no contents yet; the caller has
  // to call Init on it.
  if (world == nullptr || world->Mode.Value() != WorldMode::Survival) return nullptr;
  Engine::GameObject* drop = ModelLibrary::Instantiate(DropAddress, "Drop", position, Engine::Quat(1, 0, 0, 0));
  // Without its template a drop is still made, plainly: what was dropped must not vanish.
  if (drop == nullptr) {
    drop = gameObject()->scene()->CreateGameObject("Drop");
    drop->transform()->SetPosition(position);
    drop->AddComponent<ModelLight>();
  }
  auto* entity = drop->GetComponent<BlockEntity>();
  // The template may already carry a BlockEntity; adding one only when it is absent avoids a
  // second.
  if (entity == nullptr) entity = drop->AddComponent<BlockEntity>();
  // Out of the hand's ray and the ground probes.
  drop->SetLayer(Layer::IgnoreRaycast);
  entity->Init(id, Consts::Value::BlockDropScale);
  auto* pick = drop->AddComponent<BlockPickComponent>();
  // Handles of pickups that are gone are cleared at each spawn, so the list does not grow with
  // every drop ever made. The erase keeps the order, which Drops relies on for oldest first.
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
  // The id is read before data is moved into Init, and data must not be null.
  BlockPickComponent* pick = Spawn(data->id, position);
  if (pick) pick->Init(std::move(data));
  return pick;
}

float EffectSystem::StartFrame(const std::vector<std::int32_t>& uv) {
  // Reads two entries unchecked, so the caller must make sure they exist. Tile [3, 2] gives (3 + 2
  // x 28) / 784 = 59 / 784.
  return static_cast<float>(uv[0] + uv[1] * Consts::Value::Division) / kTiles;
}

void EffectSystem::PlayBlockBreakEffect(Engine::Vec3 position, const std::vector<std::int32_t>& uv) {
  if (uv.size() < 2) return;
  // The frame back to its tile: column from the left, row from the top of the atlas.
  const int frame = static_cast<int>(std::lround(StartFrame(uv) * kTiles));
  const float t = 1.0f / Consts::Value::Division;
  const int column = frame % Consts::Value::Division, row = frame / Consts::Value::Division;
  Engine::ParticleBurst burst;
  burst.count = 14;
  burst.speed = 2.2f;
  burst.rise = 2;
  burst.size = 0.11f;
  // Rows count down from the top but v runs up from the bottom, so the lower edge of row 2 is 1 -
  // 3/28 = 25/28.
  burst.uvRect = {column * t, 1 - (row + 1) * t, t, t};
  burst.material = AtlasParticles();
  Engine::Particles::Burst(burst, position, NextSeed());
}

void EffectSystem::PlayBloodEffect(Engine::Vec3 position) {
  Engine::ParticleBurst burst;
  burst.count = 16;
  burst.speed = 1.8f;
  burst.size = 0.08f;
  burst.color = {0.7f, 0.05f, 0.05f, 1};
  burst.material = PlainParticles();
  Engine::Particles::Burst(burst, position, NextSeed());
}

void EffectSystem::PlayExplodeEffect(Engine::Vec3 position) {
  Engine::ParticleBurst flash;
  flash.count = 40;
  flash.speed = 7;
  flash.rise = 1;
  flash.gravity = 1;
  flash.size = 0.45f;
  flash.minLife = 0.3f;
  flash.maxLife = 0.7f;
  flash.color = {1, 0.75f, 0.3f, 1};
  flash.material = PlainParticles();
  Engine::Particles::Burst(flash, position, NextSeed());
  // Copying the flash carries its material over; a field added to the flash later also reaches the
  // smoke unless it is set again below.
  Engine::ParticleBurst smoke = flash;
  smoke.count = 30;
  smoke.speed = 3;
  smoke.rise = 1.5f;
  smoke.gravity = -0.5f;
  smoke.size = 0.7f;
  smoke.minLife = 0.8f;
  smoke.maxLife = 1.6f;
  smoke.color = {0.3f, 0.3f, 0.3f, 1};
  Engine::Particles::Burst(smoke, position, NextSeed());
  AudioSystem::Play("Explode", position);
}

std::vector<BlockPickComponent*> EffectSystem::Drops() {
  std::vector<BlockPickComponent*> live;
  for (const auto& drop : drops)
    if (BlockPickComponent* pick = drop.Get()) live.push_back(pick);
  return live;
}

}  // namespace Qub
