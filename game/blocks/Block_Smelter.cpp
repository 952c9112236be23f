/*
 * Connects a placed smelter to its SmelterEntity and its panel. Creating the object reuses an
 * existing entity or adds one, then binds it to the cell through Init.
 */
#include "game/blocks/Block_Smelter.h"

#include "engine/core/GameObject.h"
#include "game/blocks/SmelterEntity.h"
#include "game/ui/BagMenu.h"
#include "game/ui/SmelterPanel.h"
#include "game/ui/UI.h"

namespace Qub {

void Block_Smelter::OnObjectCreated(Engine::GameObject& object, Engine::Int3 worldPos) const {
  auto* entity = object.GetComponent<SmelterEntity>();
  if (entity == nullptr) entity = object.AddComponent<SmelterEntity>();
  entity->Init(worldPos);
}

float Block_Smelter::OnRemove(Engine::Int3 worldPosition, bool reset) { return PlainDig(worldPosition, reset); }

bool Block_Smelter::OnMutual(Engine::Int3 worldPosition, bool) {
  // The panel needs a live entity at this cell, so a smelter whose object is not there yet refuses
  // the use.
  if (worldPosition == InHand || IsUIMissing() || SmelterEntity::Find(worldPosition) == nullptr) return false;
  BagMenu* menu = UI::Instance()->Get<BagMenu>();
  return menu && menu->ShowTempPanel<SmelterPanel>(worldPosition) != nullptr;
}

}  // namespace Qub
