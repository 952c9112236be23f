/*
 * Works out which cells belong to a tree and clears them along with its model. OnRemove gathers
 * the full list through RemovedCells before changing any block, then submits it as a single
 * change.
 */
#include "game/blocks/ChristmasTreeEntity.h"

#include "engine/core/Destroy.h"
#include "game/blocks/Block.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {

std::vector<Engine::Int3> ChristmasTreeEntity::RemovedCells(
    Engine::Int3 rootPos, const std::function<std::uint32_t(Engine::Int3)>& blockAt) const {
  std::vector<Engine::Int3> cells{rootPos};
  // Starts one above the root, so the trunk cell is not listed twice. With range 2 and height 5
  // this looks up 25 * 5 = 125 cells.
  for (int y = rootPos.y + 1; y <= rootPos.y + height; ++y)
    for (int x = rootPos.x - range; x <= rootPos.x + range; ++x)
      for (int z = rootPos.z - range; z <= rootPos.z + range; ++z)
        if (blockAt({x, y, z}) == Block::ChristmasTree_Leaves) cells.emplace_back(x, y, z);
  for (const Engine::Int3 p : specialPos) cells.push_back(rootPos + p);
  return cells;
}

void ChristmasTreeEntity::OnRemove(Engine::Int3 rootPos) {
  if (ChunkSystem* chunks = QubWorld::Entity) {
    const std::vector<Engine::Int3> cells =
        RemovedCells(rootPos, [chunks](Engine::Int3 p) { return chunks->GetBlock(p)->ID; });
    chunks->ModifyAndUpdateBlock(cells, std::vector<uint32_t>(cells.size(), Block::Air));
  }
  // Runs even without a chunk system, so the model goes either way.
  Engine::Destroy(gameObject());
}

}  // namespace Qub
