#include "game/blocks/Block_CraftTable.h"

#include "kit/Common/Utilities.h"

namespace Qub {

Block_CraftTable::Block_CraftTable(uint32_t id) : CubeBlock(id) { Lumo::Utilities::Log("创建工作台"); }

float Block_CraftTable::OnRemove(Engine::Int3 worldPosition, bool reset) { return PlainDig(worldPosition, reset); }

bool Block_CraftTable::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3, Engine::Vec3) { return Place(worldPosition); }

bool Block_CraftTable::OnMutual(Engine::Int3 worldPosition, bool) {
  if (worldPosition == InHand || IsUIMissing()) return false;
  // The crafting panel opens through the bag menu (BagMenu.ShowTempPanel<CraftTablePanel>);
  // until the menu is in the scene the table is not used, so a held block is placed on it.
  return false;
}

}  // namespace Qub
