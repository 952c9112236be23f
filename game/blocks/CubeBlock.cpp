/*
 * Turns a table row's six tiles into cube geometry and handles digging and placing such a cube.
 * GenerateMesh assigns a tile to each face according to the stored facing, has GenerateBlockFace
 * append each visible face round the origin, then moves the new vertices to the block's position.
 * The constant tables share one face order, FACE_DIRECTIONS, and must be changed together.
 */
#include "game/blocks/CubeBlock.h"

#include "game/blocks/BlockMeshData.h"
#include "game/player/HandComponent.h"

namespace Qub {

namespace {

constexpr float h = 0.5f;

// Compares the squared distance, so vectors up to about 0.00001 apart still match; a facing that
// carries a little rounding error is accepted.
bool SameDirection(Engine::Vec3 a, Engine::Vec3 b) {
  const Engine::Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// Tile [i, j] of a face array; a row with fewer than two entries gives tile [0, 0].
Engine::Int2 Tile(const std::vector<int32_t>& face) {
  return face.size() >= 2 ? Engine::Int2(face[0], face[1]) : Engine::Int2(0, 0);
}

}  // namespace

const std::array<Engine::Vec3, 4> CubeBlock::BaseVertices = {
    Engine::Vec3(-h, h, -h), Engine::Vec3(-h, h, h), Engine::Vec3(h, h, h), Engine::Vec3(h, h, -h)};

// The corner order within a face matters as well: BaseTriangles indexes into it, and the UVs are
// appended in step with it.
const std::array<std::array<Engine::Vec3, 4>, 6> CubeBlock::FaceCorners = {{
    {{{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}},
    {{{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}},
    {{{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}},
    {{{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}},
    {{{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}},
    {{{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}},
}};

namespace {
constexpr Engine::Int3 kLeft(-1, 0, 0), kRight(1, 0, 0), kForward(0, 0, 1), kBack(0, 0, -1),
    kUp(0, 1, 0), kDown(0, -1, 0);
}  // namespace

// On the four side faces triple i lies at corner i of FaceCorners. On the top and bottom the list
// starts one corner on: the top's first triple, left and forward, lies at corner 1.
const std::array<std::array<std::array<Engine::Int3, 2>, 4>, 6> CubeBlock::OcclusionPairs = {{
    {{{kLeft, kForward}, {kForward, kRight}, {kRight, kBack}, {kBack, kLeft}}},
    {{{kBack, kLeft}, {kRight, kBack}, {kForward, kRight}, {kLeft, kForward}}},
    {{{kDown, kBack}, {kBack, kUp}, {kUp, kForward}, {kForward, kDown}}},
    {{{kDown, kForward}, {kForward, kUp}, {kUp, kBack}, {kBack, kDown}}},
    {{{kDown, kRight}, {kRight, kUp}, {kUp, kLeft}, {kLeft, kDown}}},
    {{{kDown, kLeft}, {kLeft, kUp}, {kUp, kRight}, {kRight, kDown}}},
}};

int CubeBlock::FacingOf(Engine::Vec3 forward) {
  if (SameDirection(forward, {0, 0, -1})) return 0;
  if (SameDirection(forward, {1, 0, 0})) return 1;
  if (SameDirection(forward, {-1, 0, 0})) return 2;
  return 3;
}

void CubeBlock::GenerateBlockFace(Engine::Vec3 direction, std::vector<Engine::Vec3>& vertices,
                                  std::vector<Engine::Vec3>& normals,
                                  std::vector<int32_t>& triangles) {
  for (int face = 0; face < 6; ++face) {
    // The comparison is exact, unlike in FacingOf, so a direction that is not precisely one of the
    // six appends nothing.
    if (FACE_DIRECTIONS[face] != direction) continue;
    // Taken before the corners are added, because the indices count from the whole buffer: with 8
    // vertices already present the face's indices are 8, 9, 10, 8, 10, 11.
    const auto start = static_cast<int32_t>(vertices.size());
    normals.insert(normals.end(), 4, direction);
    vertices.insert(vertices.end(), FaceCorners[face].begin(), FaceCorners[face].end());
    for (const int32_t index : BaseTriangles) triangles.push_back(start + index);
    return;
  }
}

float CubeBlock::OnRemove(Engine::Int3 worldPosition, bool reset) {
  // This call runs whatever is in hand and is the only one to pass reset on. If the tool kind
  // matches, the progress of the second call, timed by the tool's grade, replaces this one.
  float progress = OnTimeOperate(worldPosition, reset, [this] { return DigTime(0); });
  const HandComponent::Info& hand = HandComponent::HandInfo;
  if (block && hand.toolType && *hand.toolType == block->ToolType) {
    // The same cell, so the dig started above carries on.
    progress = OnTimeOperate(worldPosition, false, [&] { return DigTime(hand.handGradle); });
  }
  return progress;
}

bool CubeBlock::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3) {
  // The facing goes in first, so whatever Place sets off already finds it stored.
  AddForward(*this, worldPosition, direction);
  return Place(worldPosition);
}

void CubeBlock::GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                             Engine::Int3 position, Engine::Vec3 forward, bool) {
  if (!block) return;
  // Tiles in FACE_DIRECTIONS order: up, down, right, left, forward, back.
  Engine::Int2 tiles[6] = {Tile(block->Top),  Tile(block->Bottom), Tile(block->Right),
                           Tile(block->Left), Tile(block->Front),  Tile(block->Back)};
  // The sides turn as a ring. For a block facing right (1), the right face takes Front, the left
  // takes Back, the forward face takes Left and the back takes Right. Facing 3 keeps the table's
  // order, and Top and Bottom stay put.
  const int facing = FacingOf(forward);
  if (facing == 0) {
    tiles[4] = Tile(block->Back);
    tiles[5] = Tile(block->Front);
  } else if (facing == 1) {
    tiles[2] = Tile(block->Front);
    tiles[3] = Tile(block->Back);
    tiles[4] = Tile(block->Left);
    tiles[5] = Tile(block->Right);
  } else if (facing == 2) {
    tiles[2] = Tile(block->Back);
    tiles[3] = Tile(block->Front);
    tiles[4] = Tile(block->Right);
    tiles[5] = Tile(block->Left);
  }
  // The buffers may already hold other blocks' faces; only vertices from here on are moved by this
  // block's position.
  const size_t start = data._vertices.size();
  for (int face = 0; face < 6; ++face) {
    if (!faceIsVisible[face]) continue;
    GenerateBlockFace(FACE_DIRECTIONS[face], data._vertices, data._normals, data._triangles);
    const auto uvs = GetUVs(tiles[face].x, tiles[face].y);
    data._uvs.insert(data._uvs.end(), uvs.begin(), uvs.end());
  }
  const Engine::Vec3 offset(position);
  for (size_t i = start; i < data._vertices.size(); ++i) data._vertices[i] += offset;
}

}  // namespace Qub
