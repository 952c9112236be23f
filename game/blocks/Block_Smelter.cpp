#include "game/blocks/Block_Smelter.h"

#include "engine/core/GameObject.h"
#include "game/blocks/SmelterEntity.h"

namespace Qub {

void Block_Smelter::OnObjectCreated(Engine::GameObject& object, Engine::Int3 worldPos) const {
  auto* entity = object.GetComponent<SmelterEntity>();
  if (entity == nullptr) entity = object.AddComponent<SmelterEntity>();
  entity->Init(worldPos);
}

float Block_Smelter::OnRemove(Engine::Int3 worldPosition, bool reset) { return PlainDig(worldPosition, reset); }

bool Block_Smelter::OnMutual(Engine::Int3 worldPosition, bool) {
  if (worldPosition == InHand || IsUIMissing()) return false;
  // The smelter panel opens through the bag menu (BagMenu.ShowTempPanel<SmelterPanel>); until
  // the menu is in the scene the smelter is not used, so a held block is placed on it.
  return false;
}

}  // namespace Qub
