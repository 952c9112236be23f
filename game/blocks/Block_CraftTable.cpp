/*
 * Gives the crafting table a plain dig and a plain placement, and opens the crafting panel on use.
 * A use reports success only if the bag menu exists and the panel was really shown, so callers can
 * treat false as unused.
 */
#include "game/blocks/Block_CraftTable.h"

#include "game/ui/BagMenu.h"
#include "game/ui/CraftTablePanel.h"
#include "game/ui/UI.h"
#include "kit/Common/Utilities.h"

namespace Qub {

Block_CraftTable::Block_CraftTable(uint32_t id) : CubeBlock(id) { Lumo::Utilities::Log("创建工作台"); }

float Block_CraftTable::OnRemove(Engine::Int3 worldPosition, bool reset) { return PlainDig(worldPosition, reset); }

bool Block_CraftTable::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3, Engine::Vec3) { return Place(worldPosition); }

bool Block_CraftTable::OnMutual(Engine::Int3 worldPosition, bool) {
  if (worldPosition == InHand || IsUIMissing()) return false;
  BagMenu* menu = UI::Instance()->Get<BagMenu>();
  return menu && menu->ShowTempPanel<CraftTablePanel>() != nullptr;
}

}  // namespace Qub
