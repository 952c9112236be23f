#include "game/blocks/Block_Smelter.h"

#include "engine/core/GameObject.h"
#include "game/blocks/SmelterEntity.h"

namespace Qub {

void Block_Smelter::OnObjectCreated(Engine::GameObject& object, Engine::Int3 worldPos) const {
  auto* entity = object.GetComponent<SmelterEntity>();
  if (entity == nullptr) entity = object.AddComponent<SmelterEntity>();
  entity->Init(worldPos);
}

}  // namespace Qub
