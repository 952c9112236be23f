/*
 * Places a torch only against a solid-cube support, storing the surface normal before writing the
 * block.
 */
#include "game/blocks/Block_Torch.h"

#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {

bool Block_Torch::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3, Engine::Vec3 normal) {
  const ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr || normal.y < 0) return false;
  if (chunks->GetBlock(worldPosition)->ID == Water) return false;
  // Stepping back along the normal finds the support: a torch at (5, 3, 2) with normal (1, 0, 0)
  // hangs on (4, 3, 2).
  const Block* support = chunks->GetBlock(WorldCell::Round(Engine::Vec3(worldPosition) - normal));
  if (dynamic_cast<const CubeBlock*>(support) == nullptr || dynamic_cast<const ObjectBlock*>(support) != nullptr) {
    return false;
  }
  AddForward(*this, worldPosition, normal);
  return Place(worldPosition);
}

}  // namespace Qub
