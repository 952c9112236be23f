/*
 * Opens the storage panel for a placed box, giving it the box's chunk and cell as its target. The
 * early return also guards the unchecked UI::Instance() call.
 */
#include "game/blocks/Block_Box.h"

#include "game/ui/BagMenu.h"
#include "game/ui/BlockStorePanel.h"
#include "game/ui/UI.h"
#include "game/world/WorldCell.h"

namespace Qub {

bool Block_Box::OnMutual(Engine::Int3 worldPosition, bool) {
  if (worldPosition == InHand || IsUIMissing()) return false;
  BagMenu* menu = UI::Instance()->Get<BagMenu>();
  return menu && menu->ShowTempPanel<BlockStorePanel>(BlockStorePanel::Target{WorldCell::ChunkOf(worldPosition), worldPosition});
}

}  // namespace Qub
