#include "game/blocks/EffectSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/blocks/BlockEntity.h"
#include "game/blocks/BlockPickComponent.h"
#include "game/data/BagItemData.h"
#include "game/tables/Consts.h"
#include "game/tables/Layer.h"
#include "game/world/QubWorld.h"

namespace Qub {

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
