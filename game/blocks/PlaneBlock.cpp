/*
 * Builds crossed-plane plants and ties them to the ground under them. The corner offsets are
 * worked out once at start-up, and each plant appends them, moved to its cell, to the mesh data it
 * shares with other blocks. Placement and the later check on modification both look at the cell
 * below: one refuses a bad spot, the other clears a plant whose ground has become air.
 */
#include "game/blocks/PlaneBlock.h"

#include "game/blocks/BlockMeshData.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {

namespace {

Engine::Quat TurnAboutUp(float degrees) {
  return glm::angleAxis(glm::radians(degrees), Engine::Vec3(0, 1, 0));
}

}  // namespace

const std::array<Engine::Vec3, 4> PlaneBlock::BaseVertices = {
    Engine::Vec3(1, -1, 0), Engine::Vec3(1, 1, 0), Engine::Vec3(-1, 1, 0), Engine::Vec3(-1, -1, 0)};
const std::array<Engine::Color, 4> PlaneBlock::BaseColors = {
    Engine::Color(0, 0, 0, 0), Engine::Color(1, 1, 1, 1), Engine::Color(1, 1, 1, 1),
    Engine::Color(0, 0, 0, 0)};
// 45 and -135 lie in one plane but face opposite ways, as do -45 and 135, so the four quads make
// two planes, each with a front and a back.
const std::array<Engine::Quat, 4> PlaneBlock::Rotations = {TurnAboutUp(45), TurnAboutUp(-45),
                                                           TurnAboutUp(135), TurnAboutUp(-135)};
// Must stay below BaseVertices and Rotations: statics of one file are initialised in order, and
// this reads both. For quad 0, base vertex (1, -1, 0) turned by 45 degrees and halved becomes
// about (0.354, -0.5, -0.354).
const std::array<Engine::Vec3, 16> PlaneBlock::Corners = [] {
  std::array<Engine::Vec3, 16> corners;
  for (int quad = 0; quad < 4; ++quad) {
    for (int k = 0; k < 4; ++k) corners[quad * 4 + k] = 0.5f * (Rotations[quad] * BaseVertices[k]);
  }
  return corners;
}();

float PlaneBlock::OnRemove(Engine::Int3 worldPosition, bool reset) { return PlainDig(worldPosition, reset); }

bool PlaneBlock::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3, Engine::Vec3) {
  const ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr) return false;
  const Block* below = chunks->GetBlock(worldPosition + Engine::Int3(0, -1, 0));
  if (below->ID == Air || below->isPlant) return false;
  return Place(worldPosition);
}

std::optional<Block::CellSet> PlaneBlock::OnModify(Engine::Int3 worldPosition, ChunkSet& modifiedChunks) {
  ChunkSystem* chunks = QubWorld::Entity;
  // No value means that nothing was changed.
  if (chunks == nullptr || chunks->GetBlock(worldPosition + Engine::Int3(0, -1, 0))->ID != Air) return std::nullopt;
  return chunks->ModifyBlock(worldPosition, Air, modifiedChunks);
}

void PlaneBlock::GenerateMesh(BlockMeshData& data, const std::array<bool, 6>&,
                              Engine::Int3 position, Engine::Vec3, bool isSingleItem) {
  if (isSingleItem) {
    data = GenerateSinglePlaneMesh();
    return;
  }
  GenerateNormalPlaneMesh(data, position);
}

BlockMeshData PlaneBlock::GenerateSinglePlaneMesh() const { return BlockMeshData::FromItemIcon(item); }

void PlaneBlock::GenerateNormalPlaneMesh(BlockMeshData& data, Engine::Int3 position) const {
  // Taken before the vertices are added, because the triangle indices count from the plant's own
  // first vertex. With 16 vertices already in data, the first triangle is 16, 17, 18.
  const auto start = static_cast<int32_t>(data._vertices.size());
  const Engine::Vec3 centre(position);
  for (const Engine::Vec3& corner : Corners) data._vertices.push_back(centre + corner);
  for (int quad = 0; quad < 4; ++quad) {
    data._colors.insert(data._colors.end(), BaseColors.begin(), BaseColors.end());
  }
  // The normals are not turned.
  data._normals.insert(data._normals.end(), 16, Engine::Vec3(0, 0, 1));
  // A plant without a block row or a full Front pair falls back to tile (0, 0), so the uv count
  // still matches the vertices.
  const bool hasTile = block && block->Front.size() >= 2;
  const auto uvs = GetUVs(hasTile ? block->Front[0] : 0, hasTile ? block->Front[1] : 0);
  for (int quad = 0; quad < 4; ++quad) data._uvs.insert(data._uvs.end(), uvs.begin(), uvs.end());
  for (const int32_t index : BaseTriangles) data._triangles.push_back(start + index);
}

}  // namespace Qub
