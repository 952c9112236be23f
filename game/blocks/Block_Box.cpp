#include "game/blocks/Block_Box.h"

namespace Qub {

bool Block_Box::OnMutual(Engine::Int3 worldPosition, bool) {
  if (worldPosition == InHand || IsUIMissing()) return false;
  // The box panel opens through the bag menu (BagMenu.ShowTempPanel<BlockStorePanel>); until the
  // menu is in the scene the box is not used, so a held block is placed on it.
  return false;
}

}  // namespace Qub
