/*
 * Checks the mesh data that blocks emit: vertices, normals, tiles, triangles, occlusion triples
 * and light entries, and the model path an object block gives instead of geometry.
 * Block::GenerateMesh appends to a BlockMeshData, GetVertexAOSides and GetLight append their
 * channels in separate calls, and the data's own GenerateMesh then builds the engine mesh, so the
 * calls must be given the same visible faces for the counts to match. The last test covers the
 * chunk snapshot, which answers block and opacity questions for a chunk and a border around it.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/log/Log.h"
#include "game/blocks/Block.h"
#include "game/blocks/CellLookup.h"
#include "game/blocks/BlockLookup.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/ChunkSnapshot.h"
#include "game/blocks/LightPass.h"
#include "game/blocks/CubeBlock.h"
#include "game/blocks/MemoryBlockTables.h"
#include "game/blocks/ObjectBlock.h"
#include "game/blocks/PlaneBlock.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec2;
using Engine::Vec3;

constexpr uint8_t kStoneId = 3, kFacedId = 20, kGlassId = 33, kTorchId = 35, kWeedsId = 150,
                  kWaterId = 254;
// Visible faces in the order up, down, right, left, forward, back, which is also the order in
// which the quads are appended.
constexpr std::array<bool, 6> kAll = {true, true, true, true, true, true};
constexpr std::array<bool, 6> kUpOnly = {true, false, false, false, false, false};

class BlockMeshTest : public ::testing::Test {
protected:
  void SetUp() override {
    Block::ClearRegistry();
    tables.AddBlock(Block::Air, "Air");
    tables.AddBlock(kStoneId, "Stone", 1);
    // Each face gets its own column, front 1 to bottom 6, so a tile on the wrong face shows up in
    // the comparison.
    Table_Block::BlockConfig faced;
    faced.ID = kFacedId;
    faced.BlockType = "Furnace";
    faced.Opacity = 1;
    faced.Front = {1, 0};
    faced.Back = {2, 0};
    faced.Left = {3, 0};
    faced.Right = {4, 0};
    faced.Top = {5, 0};
    faced.Bottom = {6, 0};
    tables.AddBlock(faced);
    tables.AddBlock(kGlassId, "Glass");
    tables.AddBlock(kTorchId, "Torch", 0, 14);
    Table_Block::BlockConfig weeds;
    weeds.ID = kWeedsId;
    weeds.BlockType = "Weeds";
    weeds.IsPlant = true;
    weeds.Front = {7, 2};
    tables.AddBlock(weeds);
    tables.AddBlock(kWaterId, "Water");
    Block::FillRegistry(tables);
  }
  void TearDown() override { Block::ClearRegistry(); }

  MemoryBlockTables tables;
};

TEST_F(BlockMeshTest, GetUVsInsetsTheTile) {
  const auto uvs = Block::GetUVs(0, 0);
  // The atlas is 28 tiles wide and high. Corners run bottom right, top right, top left, bottom
  // left, each pulled in by 0.0001 so that a tile's edge does not sample its neighbour.
  const float t = 1.0f / 28;
  const Vec2 expected[4] = {{t - 0.0001f, 1 - t + 0.0001f}, {t - 0.0001f, 0.9999f}, {0.0001f, 0.9999f},
                            {0.0001f, 1 - t + 0.0001f}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(uvs[k].x, expected[k].x, 1e-6f) << k;
    EXPECT_NEAR(uvs[k].y, expected[k].y, 1e-6f) << k;
  }
  // Rows count down from the top of the atlas.
  EXPECT_NEAR(Block::GetUVs(3, 2)[1].y, 1 - 2 * t - 0.0001f, 1e-6f);
  EXPECT_NEAR(Block::GetUVs(3, 2)[2].x, 3 * t + 0.0001f, 1e-6f);
}

TEST_F(BlockMeshTest, AnUpFaceAloneGivesOneQuadWithEveryChannel) {
  BlockMeshData data;
  Testing::CellLookup world;
  Block* stone = Block::Create(kStoneId);
  stone->GenerateMesh(data, kUpOnly, {0, 0, 0}, {0, 0, 1}, false);
  // The mesh position and the world cell are separate arguments: the quad is built at the origin
  // while its neighbours are looked up round (16, 0, 0).
  Block::GetVertexAOSides(data._sides, kUpOnly, {16, 0, 0}, world);
  Block::GetLight(kUpOnly, 9, data._lights);
  ASSERT_EQ(data._vertices.size(), 4u);
  EXPECT_EQ(data._normals, std::vector<Vec3>(4, Vec3(0, 1, 0)));
  EXPECT_EQ(data._uvs.size(), 4u);
  EXPECT_EQ(data._triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(data._sides.size(), 4u);
  EXPECT_EQ(data._lights.size(), 4u);
  const auto mesh = data.GenerateMesh();
  EXPECT_EQ(mesh->GetName(), "Block");
  EXPECT_EQ(mesh->GetUV1().size(), 4u);
  EXPECT_EQ(mesh->GetUV2().size(), 4u);
  EXPECT_EQ(mesh->GetTriangles(0).size(), 6u);
}

TEST_F(BlockMeshTest, AWholeCubeSitsOnItsCellAndIndexesAfterEarlierVertices) {
  BlockMeshData data;
  // Eight earlier vertices move the indices on: the cube's 24 take 8 to 31, in 6 x 6 = 36 triangle
  // entries.
  data._vertices.resize(8);
  data._normals.resize(8);
  data._uvs.resize(8);
  Block::Create(kStoneId)->GenerateMesh(data, kAll, {3, 10, 5}, {0, 0, 1}, false);
  ASSERT_EQ(data._vertices.size(), 32u);
  for (size_t i = 8; i < data._vertices.size(); ++i) {
    const Vec3 v = data._vertices[i];
    EXPECT_TRUE(v.x >= 2.5f && v.x <= 3.5f && v.y >= 9.5f && v.y <= 10.5f && v.z >= 4.5f && v.z <= 5.5f) << i;
  }
  ASSERT_EQ(data._triangles.size(), 36u);
  EXPECT_EQ(data._triangles.front(), 8);
  EXPECT_EQ(data._triangles.back(), 31);
  // Every face's normal points from the cell centre to its corners' side.
  for (size_t face = 0; face < 6; ++face) {
    for (size_t k = 0; k < 4; ++k) {
      const size_t i = 8 + face * 4 + k;
      // A corner lies 0.5 from the centre along its face's normal; a normal pointing inwards would
      // give -0.5.
      EXPECT_FLOAT_EQ(glm::dot(data._vertices[i] - Vec3(3, 10, 5), data._normals[i]), 0.5f) << i;
    }
  }
}

TEST_F(BlockMeshTest, SideTilesFollowTheStoredFacing) {
  // Expected tile column per face (up, down, right, left, forward, back); all tiles on row 0.
  const struct {
    Vec3 facing;
    int tiles[6];
  } cases[] = {
      {{0, 0, 1}, {5, 6, 4, 3, 1, 2}},
      {{0, 0, -1}, {5, 6, 4, 3, 2, 1}},
      {{1, 0, 0}, {5, 6, 1, 2, 3, 4}},
      {{-1, 0, 0}, {5, 6, 2, 1, 4, 3}},
      {{0, 1, 0}, {5, 6, 4, 3, 1, 2}},
  };
  // The facing names the side that shows the front tile: with +x the right face has tile 1 and the
  // left has the back tile 2, while top and bottom keep 5 and 6. The vertical facing gives the
  // same tiles as +z.
  for (const auto& c : cases) {
    BlockMeshData data;
    Block::Create(kFacedId)->GenerateMesh(data, kAll, {0, 0, 0}, c.facing, false);
    ASSERT_EQ(data._uvs.size(), 24u);
    for (int face = 0; face < 6; ++face) {
      const auto expected = Block::GetUVs(c.tiles[face], 0);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(data._uvs[face * 4 + k], expected[k])
            << "facing " << c.facing.x << "," << c.facing.z << " face " << face;
      }
    }
  }
}

TEST_F(BlockMeshTest, UpFaceOcclusionMarksTheOpenTop) {
  Testing::CellLookup world;
  const Int3 p(5, 20, 5);
  world.Set(p, kStoneId);
  // This neighbour stands one up on the -x side, so it touches corners 0 and 3 of the top: it sets
  // the first value of one and the second of the other. The third value is 0.5 where the cell
  // above leaves the top open.
  world.Set(p + Int3(-1, 1, 0), kStoneId);
  const auto triples = Block::GetVertexAOSides(Vec3(0, 1, 0), p, world);
  const Vec3 expected[4] = {{1, 0, 0.5f}, {0, 0, 0.5f}, {0, 0, 0.5f}, {0, 1, 0.5f}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(triples[k], expected[k]) << k;

  // Under glass the top is open too; under a solid block there is no mark.
  world.Set(p + Int3(0, 1, 0), kGlassId);
  EXPECT_EQ(Block::GetVertexAOSides(Vec3(0, 1, 0), p, world)[1], Vec3(0, 0, 0.5f));
  world.Set(p + Int3(0, 1, 0), kStoneId);
  EXPECT_EQ(Block::GetVertexAOSides(Vec3(0, 1, 0), p, world)[1], Vec3(0, 0, 0));
}

TEST_F(BlockMeshTest, SideFaceOcclusionReadsTheCellsInFrontOfTheFace) {
  Testing::CellLookup world;
  const Int3 p(0, 0, 0);
  // In front of the right face: a solid block below and one diagonally behind-below.
  world.Set({1, -1, 0}, kStoneId);
  world.Set({1, -1, -1}, kStoneId);
  world.Set({1, 0, 1}, kTorchId);  // open: never occludes
  // The first two values of a triple are the cells named below, the third is the one diagonal
  // between them. Corner 0 sees the block below and the one behind-below, giving (1, 0, 1); corner
  // 3 sees only the block below, as its second value.
  const auto triples = Block::GetVertexAOSides(Vec3(1, 0, 0), p, world);
  // (down, back), (back, up), (up, forward), (forward, down).
  const Vec3 expected[4] = {{1, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(triples[k], expected[k]) << k;
  for (const Vec3& triple : Block::GetVertexAOSides(Vec3(1, 1, 0), p, world)) EXPECT_EQ(triple, Vec3(0));

  std::vector<Vec3> sides = {Vec3(7)};
  Block::GetVertexAOSides(sides, {false, false, true, false, false, true}, p, world);
  ASSERT_EQ(sides.size(), 9u);
  EXPECT_EQ(sides[1], Vec3(1, 0, 1));
}

TEST_F(BlockMeshTest, ChannelsThatDoNotPairWithTheVerticesAreLeftOut) {
  BlockMeshData data;
  Block::Create(kStoneId)->GenerateMesh(data, kAll, {0, 0, 0}, {0, 0, 1}, false);
  // Four light entries for 24 vertices: the light channel (UV1) must be dropped whole, while the
  // 24 sides still go out as UV2.
  Block::GetLight(kUpOnly, 3, data._lights);
  data.SetSides(std::vector<Vec3>(24, Vec3(1)));
  const auto mesh = data.GenerateMesh();
  EXPECT_TRUE(mesh->GetUV1().empty());
  EXPECT_EQ(mesh->GetUV2().size(), 24u);
  EXPECT_EQ(mesh->GetVertices().size(), 24u);
}

TEST_F(BlockMeshTest, APlantIsSixteenVerticesOfTwoCrossedPlanes) {
  BlockMeshData data;
  data._vertices.resize(4);
  // A plant ignores the visible faces: none is set, yet all its quads appear.
  Block::Create(kWeedsId)->GenerateMesh(data, {}, {2, 3, 4}, {0, 0, 1}, false);
  ASSERT_EQ(data._vertices.size(), 20u);
  // A plane of width 1 turned by 45 degrees reaches 0.5 / sqrt(2) = 0.3536 along x and z. Quads 0
  // and 3 are the two sides of one plane, 1 and 2 those of the other.
  const float a = 0.35355339f, h = 0.5f;
  const Vec3 quads[4][4] = {{{a, -h, -a}, {a, h, -a}, {-a, h, a}, {-a, -h, a}},
                            {{a, -h, a}, {a, h, a}, {-a, h, -a}, {-a, -h, -a}},
                            {{-a, -h, -a}, {-a, h, -a}, {a, h, a}, {a, -h, a}},
                            {{-a, -h, a}, {-a, h, a}, {a, h, -a}, {a, -h, -a}}};
  for (int q = 0; q < 4; ++q) {
    for (int k = 0; k < 4; ++k) {
      const Vec3 actual = data._vertices[4 + q * 4 + k] - Vec3(2, 3, 4);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], quads[q][k][c], 1e-5f) << q << " " << k;
    }
  }
  // Only the vertices were filled beforehand, so the other channels hold just the plant's 16,
  // while the triangle indices still start at 4.
  ASSERT_EQ(data._colors.size(), 16u);
  EXPECT_EQ(data._colors[0], Engine::Color(0, 0, 0, 0));
  EXPECT_EQ(data._colors[1], Engine::Color(1, 1, 1, 1));
  EXPECT_EQ(data._normals, std::vector<Vec3>(16, Vec3(0, 0, 1)));
  const auto front = Block::GetUVs(7, 2);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(data._uvs[i], front[i % 4]);
  ASSERT_EQ(data._triangles.size(), 24u);
  EXPECT_EQ(data._triangles[0], 4);
  EXPECT_EQ(data._triangles[23], 19);
}

TEST_F(BlockMeshTest, WaterColoursEachOfItsVertices) {
  BlockMeshData data;
  Block::Create(kWaterId)->GenerateMesh(data, {true, false, true, false, false, false}, {0, 0, 0},
                                      {0, 0, 1}, true);
  EXPECT_EQ(data._vertices.size(), 8u);
  EXPECT_EQ(data._colors, std::vector<Engine::Color>(8, Engine::Color(0, 0, 1, 1)));
}

TEST_F(BlockMeshTest, ObjectBlocksStandForTheirModel) {
  BlockMeshData data;
  Block::Create(kTorchId)->GenerateMesh(data, kAll, {0, 0, 0}, {0, 0, 1}, false);
  EXPECT_EQ(data.objPath, "Assets/Res/MainBundle/Models/Entity/Block/TorchBlock.json");
  EXPECT_TRUE(data._vertices.empty());

  // The item joins the tables after FillRegistry and is still found by Create. It has no model
  // path, so that is logged once and objPath stays empty.
  tables.AddItem(600, "Box");
  Engine::LogCapture capture;
  BlockMeshData missing;
  Block::Create(600)->GenerateMesh(missing, kAll, {0, 0, 0}, {0, 0, 1}, false);
  EXPECT_EQ(capture.Count("600 => object path not add"), 1);
  EXPECT_TRUE(missing.objPath.empty());
}

}  // namespace
}  // namespace Qub

namespace Qub {
namespace {

TEST_F(BlockMeshTest, ASnapshotAnswersForTheChunkAndItsBorder) {
  std::vector<uint32_t> cells(LightPass::CellCount, Block::Air);
  cells[LightPass::Index(0, 5, 15)] = kStoneId;
  Testing::CellLookup world;
  const Int3 origin(32, 0, -16);
  world.Set(origin + Int3(-1, 5, 15), kGlassId);
  // This is (48, 127, 0), the far corner of the border, which is one cell wide.
  world.Set(origin + Int3(16, 127, 16), kWaterId);
  world.Set(origin + Int3(-2, 5, 15), kStoneId);  // beyond the border
  world.Set(origin + Int3(0, 5, 15), kWaterId);   // inside: the chunk's own cells win
  ChunkSnapshot snapshot;
  // The span has a fixed size, so the vector must hold exactly CellCount entries.
  snapshot.Take(origin, std::span<const uint32_t, LightPass::CellCount>(cells.data(), cells.size()), world);
  EXPECT_EQ(snapshot.GetBlock(origin + Int3(0, 5, 15)), kStoneId);
  EXPECT_EQ(snapshot.GetBlock(origin + Int3(-1, 5, 15)), kGlassId);
  EXPECT_EQ(snapshot.GetBlock(origin + Int3(16, 127, 16)), kWaterId);
  // The world has stone here, but two cells out is past the border, so the answer is Air.
  EXPECT_EQ(snapshot.GetBlock(origin + Int3(-2, 5, 15)), Block::Air);
  EXPECT_EQ(snapshot.GetBlock(origin + Int3(0, -1, 0)), Block::Air);
  EXPECT_EQ(snapshot.GetBlock(origin + Int3(3, 6, 3)), Block::Air);
  // Its flags answer as the registry does, inside the box and beyond it.
  for (const Int3 cell : {origin + Int3(0, 5, 15), origin + Int3(-1, 5, 15), origin + Int3(3, 6, 3),
                          origin + Int3(16, 127, 16), origin + Int3(-2, 5, 15)}) {
    const Block* block = Block::Create(snapshot.GetBlock(cell));
    EXPECT_EQ(snapshot.IsOpaque(cell), block->block && block->block->Opacity != 0);
    EXPECT_EQ(snapshot.IsTransparent(cell), block->IsTransparent());
  }
  EXPECT_TRUE(snapshot.IsOpaque(origin + Int3(0, 5, 15)));
  EXPECT_TRUE(snapshot.IsTransparent(origin + Int3(-1, 5, 15)));
}

}  // namespace
}  // namespace Qub
