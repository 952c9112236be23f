/*
 * Draws water as a coloured cube and spreads it one step per update. OnModify tries straight down
 * first and goes sideways only when the cell below is neither air nor water; the cells it returns
 * carry the flow into the next step.
 */
#include "game/blocks/Block_Water.h"

#include "game/blocks/BlockMeshData.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {

void Block_Water::GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                               Engine::Int3 position, Engine::Vec3 forward, bool) {
  // Counting from here colours just the vertices added below: if 100 exist and the cube adds 12,
  // 12 colours are appended.
  const size_t start = data._vertices.size();
  CubeBlock::GenerateMesh(data, faceIsVisible, position, forward, false);
  // The colour marks water vertices for the water shader.
  data._colors.insert(data._colors.end(), data._vertices.size() - start, Engine::Color(0, 0, 1, 1));
}

std::optional<Block::CellSet> Block_Water::OnModify(Engine::Int3 worldPosition, ChunkSet& modifiedChunks) {
  ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr) return std::nullopt;
  const Engine::Int3 below = worldPosition + Engine::Int3(0, -1, 0);
  const uint32_t under = chunks->GetBlock(below)->ID;
  if (under == Air) return chunks->ModifyBlock(below, Water, modifiedChunks);
  // Water resting on water does not spread sideways, so a falling column stays one cell wide until
  // it meets ground.
  if (under == Water) return CellSet{};
  std::vector<Engine::Int3> flooded;
  for (const Engine::Int3 step : {Engine::Int3(1, 0, 0), Engine::Int3(-1, 0, 0), Engine::Int3(0, 0, 1), Engine::Int3(0, 0, -1)}) {
    const Block* neighbour = chunks->GetBlock(worldPosition + step);
    if (neighbour->IsTransparent() && neighbour->ID != Water) flooded.push_back(worldPosition + step);
  }
  // Neighbours are gathered first and written in one batch, so each is judged by its state before
  // this step; the two lists must match in length.
  chunks->ModifyBlock(flooded, std::vector<uint32_t>(flooded.size(), Water), modifiedChunks);
  return CellSet(flooded.begin(), flooded.end());
}

}  // namespace Qub
