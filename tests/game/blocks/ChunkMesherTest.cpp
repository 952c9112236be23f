/*
 * Meshes hand-placed cells and checks the three meshes that come out: opaque, water and foliage.
 * SetUp refills the registry and empties the chunk; a test then sets cells, light values and
 * neighbour cells, calls Build, and reads the vertex channels directly or through FacesOf, which
 * turns vertices back into cells and face indices. Build takes a new snapshot each time, so edits
 * between builds count. Cells and lights use chunk-local coordinates, world uses world
 * coordinates, and origin is the offset between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "game/blocks/Block.h"
#include "game/blocks/CellLookup.h"
#include "game/blocks/BlockLookup.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/ChunkMesher.h"
#include "game/blocks/ChunkSnapshot.h"
#include "game/blocks/LightPass.h"
#include "game/blocks/MemoryBlockTables.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec2;
using Engine::Vec3;

constexpr uint8_t kStone = 3, kDirt = 2, kGlass = 33, kTorch = 35, kXmasLeaves = 46, kLeaves = 128,
                  kCraft = 129, kWeeds = 150, kWater = 254;
constexpr int kUp = 0, kDown = 1, kRight = 2, kLeft = 3, kForward = 4, kBack = 5;

// One emitted cube face: the cell it belongs to (chunk-local) and its face index.
struct Face {
  Int3 cell;
  int face;
  friend bool operator==(const Face&, const Face&) = default;
};

std::ostream& operator<<(std::ostream& out, const Face& f) {
  return out << "(" << f.cell.x << "," << f.cell.y << "," << f.cell.z << " face " << f.face << ")";
}

// The faces of cube data, in emitted order, read back from the vertices and normals.
std::vector<Face> FacesOf(const BlockMeshData& data) {
  std::vector<Face> faces;
  for (size_t v = 0; v + 3 < data._vertices.size(); v += 4) {
    const Vec3 centre = (data._vertices[v] + data._vertices[v + 1] + data._vertices[v + 2] +
                         data._vertices[v + 3]) / 4.0f;
    const Vec3 normal = data._normals[v];
    // The search has no end test: it relies on each normal being exactly one of FACE_DIRECTIONS,
    // whose order the face constants above follow.
    int face = 0;
    while (Block::FACE_DIRECTIONS[face] != normal) ++face;
    // Cubes are centred on whole coordinates. The right face of cell (5, 40, 5) has its centre at
    // (5.5, 40, 5); half a normal back gives the cell, and rounding removes float error.
    faces.push_back({Int3(glm::round(centre - 0.5f * normal)), face});
  }
  return faces;
}

class ChunkMesherTest : public ::testing::Test {
protected:
  // Also called inside tests to start a case afresh. It does not empty world, so neighbour cells
  // set there would carry over.
  void SetUp() override {
    Block::ClearRegistry();
    tables.AddBlock(Block::Air, "Air");
    tables.AddBlock(kStone, "Stone", 1);
    tables.AddBlock(kDirt, "Dirt", 1);
    tables.AddBlock(kGlass, "Glass");
    tables.AddBlock(kTorch, "Torch", 0, 14);
    tables.AddBlock(kXmasLeaves, "ChristmasTree_Leaves");
    tables.AddBlock(kLeaves, "LeavesOak", 1);
    tables.AddBlock(kCraft, "CraftTable", 1);
    tables.AddBlock(kWeeds, "Weeds", 0, 0, true);
    tables.AddBlock(kWater, "Water");
    Block::FillRegistry(tables);
    cells.assign(LightPass::CellCount, Block::Air);
    lights.assign(LightPass::CellCount, 0);
    skyLights.assign(LightPass::CellCount, 0);
  }
  void TearDown() override { Block::ClearRegistry(); }

  void Set(int x, int y, int z, uint32_t id) { cells[LightPass::Index(x, y, z)] = id; }
  void Build() {
    // The spans have a fixed extent, so the vectors must hold exactly LightPass::CellCount
    // entries, which SetUp's assign sees to.
    snapshot.Take(origin, std::span<const uint32_t, LightPass::CellCount>(cells.data(), cells.size()),
                  world);
    mesher.Build(snapshot, std::span<const uint8_t, LightPass::CellCount>(lights.data(), lights.size()),
                 std::span<const uint8_t, LightPass::CellCount>(skyLights.data(), skyLights.size()),
                 opaque, water, foliage);
  }

  MemoryBlockTables tables;
  // Not zero, so that mixing up local and world coordinates would read the wrong neighbour cell.
  const Int3 origin{32, 0, -16};
  std::vector<uint32_t> cells;
  std::vector<uint8_t> lights, skyLights;
  Testing::CellLookup world;
  ChunkSnapshot snapshot;
  ChunkMesher mesher;
  BlockMeshData opaque, water, foliage;
};

// Both conditions are needed: glass beside glass hides the face although it is transparent, and
// stone beside dirt hides it although the ids differ.
TEST_F(ChunkMesherTest, FacesShowTowardsTransparentBlocksOfAnotherId) {
  // A stone in the open with neighbours of each kind; every case names the face that touches
  // the neighbour and whether it shows.
  const struct {
    uint32_t centre, neighbour;
    bool shows;
  } cases[] = {
      {kStone, Block::Air, true},  {kStone, kStone, false}, {kStone, kDirt, false},
      {kStone, kGlass, true},      {kStone, kWater, true},  {kStone, kTorch, true},
      {kGlass, kGlass, false},     {kGlass, kWater, true},  {kWater, kWater, false},
      {kWater, kGlass, true},      {kLeaves, kLeaves, false}, {kWater, kStone, false},
  };
  for (const auto& c : cases) {
    SetUp();
    Set(5, 40, 5, c.centre);
    Set(6, 40, 5, c.neighbour);
    Build();
    const BlockMeshData& data = c.centre == kWater ? water : opaque;
    int rightFaces = 0, otherFaces = 0;
    for (const Face& f : FacesOf(data)) {
      if (f.cell != Int3(5, 40, 5)) continue;
      (f.face == kRight ? rightFaces : otherFaces) += 1;
    }
    EXPECT_EQ(rightFaces, c.shows ? 1 : 0) << int(c.centre) << " next to " << int(c.neighbour);
    EXPECT_EQ(otherFaces, 5) << int(c.centre) << " next to " << int(c.neighbour);
  }
}

TEST_F(ChunkMesherTest, TheChunkEdgesFollowTheirOwnRules) {
  // Lowest layer: the down face is never drawn, even over nothing.
  Set(0, 0, 0, kStone);
  // Top layer: above the chunk is open.
  Set(3, 127, 3, kStone);
  // The sides read the neighbour chunks' border cells.
  Set(15, 50, 7, kStone);
  // Local (16, 50, 7) is world (48, 50, -9), just past the right edge: stone there hides the right
  // face of cell (15, 50, 7). The glass below, at world (31, 50, -16), leaves the left face of
  // cell (0, 50, 0) open.
  world.Set(origin + Int3(16, 50, 7), kStone);
  Set(0, 50, 0, kStone);
  world.Set(origin + Int3(-1, 50, 0), kGlass);
  Build();
  auto facesOf = [&](Int3 cell) {
    std::vector<int> faces;
    for (const Face& f : FacesOf(opaque)) {
      if (f.cell == cell) faces.push_back(f.face);
    }
    return faces;
  };
  // The lists are compared in emitted order, so this also fixes the order of a cube's faces: up,
  // down, right, left, forward, back.
  EXPECT_EQ(facesOf({0, 0, 0}), (std::vector<int>{kUp, kRight, kLeft, kForward, kBack}));
  EXPECT_EQ(facesOf({3, 127, 3}), (std::vector<int>{kUp, kDown, kRight, kLeft, kForward, kBack}));
  EXPECT_EQ(facesOf({15, 50, 7}), (std::vector<int>{kUp, kDown, kLeft, kForward, kBack}));
  EXPECT_EQ(facesOf({0, 50, 0}), (std::vector<int>{kUp, kDown, kRight, kLeft, kForward, kBack}));
}

// A lone cube shows 6 faces of 4 vertices, 24 in all; a plant has 16. Torch, tree leaves and id
// 300, which has no row, add nothing to these meshes.
TEST_F(ChunkMesherTest, EachBlockGoesIntoItsSubMesh) {
  const struct {
    uint32_t id;
    size_t opaqueVertices, waterVertices, foliageVertices;
  } cases[] = {
      {kStone, 24, 0, 0}, {kCraft, 24, 0, 0},  {kGlass, 24, 0, 0},       {kLeaves, 24, 0, 0},
      {kWater, 0, 24, 0}, {kWeeds, 0, 0, 16},  {kTorch, 0, 0, 0},        {kXmasLeaves, 0, 0, 0},
      {Block::Air, 0, 0, 0}, {300, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    Set(4, 60, 4, c.id);
    Build();
    EXPECT_EQ(opaque._vertices.size(), c.opaqueVertices) << c.id;
    EXPECT_EQ(water._vertices.size(), c.waterVertices) << c.id;
    EXPECT_EQ(foliage._vertices.size(), c.foliageVertices) << c.id;
    EXPECT_TRUE(opaque.objPath.empty() && water.objPath.empty() && foliage.objPath.empty()) << c.id;
  }
  // Water keeps its colour mark; the plant's channels get four entries per visible face.
  SetUp();
  Set(4, 60, 4, kWater);
  Set(8, 60, 8, kWeeds);
  // The opaque stone hides the weeds' down side: 5 visible sides times 4 give 20 light and side
  // entries, while the plant keeps its 16 vertices.
  Set(8, 59, 8, kStone);
  Build();
  EXPECT_EQ(water._colors, std::vector<Engine::Color>(24, Engine::Color(0, 0, 1, 1)));
  EXPECT_EQ(foliage._vertices.size(), 16u);
  EXPECT_EQ(foliage._lights.size(), 20u);
  EXPECT_EQ(foliage._sides.size(), 20u);
}

// Cells are placed out of order, so the result can only come from the walk: x outermost, y
// innermost. Thus (0, 9, 0) precedes (0, 3, 1), since z 0 comes before z 1.
TEST_F(ChunkMesherTest, CellsRunInXThenZThenYOrder) {
  Set(1, 2, 0, kStone);
  Set(0, 9, 1, kStone);
  Set(0, 3, 1, kStone);
  Set(0, 9, 0, kStone);
  Build();
  std::vector<Int3> order;
  for (const Face& f : FacesOf(opaque)) {
    // A cell's faces are adjacent, so one entry per run is enough; a cell met again later would
    // show up as a second entry.
    if (order.empty() || order.back() != f.cell) order.push_back(f.cell);
  }
  EXPECT_EQ(order, (std::vector<Int3>{{0, 9, 0}, {0, 3, 1}, {0, 9, 1}, {1, 2, 0}}));
}

TEST_F(ChunkMesherTest, ChannelsCarryTheCellsLightAndOcclusion) {
  // The two stones touch only along an edge, so neither hides a face of the other: 12 faces, 48
  // vertices.
  Set(7, 30, 7, kStone);
  Set(6, 31, 7, kStone);  // up + left: the up face's first triple, side1
  lights[LightPass::Index(7, 30, 7)] = 11;
  lights[LightPass::Index(6, 31, 7)] = 4;
  skyLights[LightPass::Index(6, 31, 7)] = 13;
  Build();
  ASSERT_EQ(opaque._vertices.size(), 48u);
  ASSERT_EQ(opaque._lights.size(), 48u);
  ASSERT_EQ(opaque._sides.size(), 48u);
  const std::vector<Face> faces = FacesOf(opaque);
  for (size_t f = 0; f < faces.size(); ++f) {
    // The first component comes from lights and the second from skyLights, both read at the cell
    // that owns the face, not at the cell it looks towards.
    const Vec2 expected = faces[f].cell == Int3(6, 31, 7) ? Vec2(4, 13) : Vec2(11, 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(opaque._lights[f * 4 + k], expected) << f;
  }
  // The stone at x 6 comes first; the up face leads the other stone's faces.
  ASSERT_EQ(faces[6], (Face{{7, 30, 7}, kUp}));
  // The blocker lies along the left edge of the up face, which corners 0 and 3 share. It sets the
  // first component for corner 0 and the second for corner 3; both stay 0 at corners 1 and 2.
  const Vec3 expected[4] = {{1, 0, 0.5f}, {0, 0, 0.5f}, {0, 0, 0.5f}, {0, 1, 0.5f}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(opaque._sides[24 + k], expected[k]) << k;
}

TEST_F(ChunkMesherTest, ABuildReplacesTheLastOne) {
  Set(2, 2, 2, kStone);
  Set(9, 9, 9, kWater);
  Set(9, 8, 9, kStone);
  Set(9, 10, 9, kWeeds);
  Build();
  const BlockMeshData first = opaque;
  const std::vector<Vec3> firstWater = water._vertices, firstFoliage = foliage._vertices;
  Build();
  EXPECT_EQ(opaque._vertices, first._vertices);
  EXPECT_EQ(opaque._triangles, first._triangles);
  EXPECT_EQ(opaque._sides, first._sides);
  EXPECT_EQ(water._vertices, firstWater);
  EXPECT_EQ(foliage._vertices, firstFoliage);
  Set(2, 2, 2, Block::Air);
  Build();
  EXPECT_EQ(opaque._vertices.size(), 24u);
  // The remaining stone's indices begin at 0 again, so neither vertices nor indices run on from
  // the last build.
  EXPECT_EQ(opaque._triangles.front(), 0);
}

// The mesher keeps what it read of each block from build to build; a registry filled anew
// (other tiles, another class for an id) reaches the next build.
TEST_F(ChunkMesherTest, ARegistryFilledAnewReachesTheNextBuild) {
  Set(4, 20, 4, kStone);
  Build();
  const std::vector<Vec2> before = opaque._uvs;
  ASSERT_EQ(before.size(), 24u);
  // Clearing is needed, since filled entries are not rebuilt when a table changes.
  Block::ClearRegistry();
  MemoryBlockTables other = tables;
  Table_Block::BlockConfig stone = *tables.OnGetBlockConfig(kStone);
  for (auto* tile : {&stone.Front, &stone.Back, &stone.Left, &stone.Right, &stone.Top, &stone.Bottom})
    *tile = {5, 7};
  other.AddBlock(stone);
  Block::FillRegistry(other);
  Build();
  ASSERT_EQ(opaque._uvs.size(), 24u);
  EXPECT_NE(opaque._uvs, before);
  EXPECT_EQ(opaque._uvs[0], Block::GetUVs(5, 7)[0]);
  // Stone made a plant: the cell moves from the opaque mesh to the foliage mesh.
  Block::ClearRegistry();
  other.AddBlock(kStone, "Stone", 0, 0, true);
  Block::FillRegistry(other);
  Build();
  EXPECT_TRUE(opaque._vertices.empty());
  EXPECT_EQ(foliage._vertices.size(), 16u);
}

TEST_F(ChunkMesherTest, ABlockWithoutTableGeometryLeavesTheOthersAsTheyWere) {
  // Item 600 is drawn as glass but has no block row, so its cube adds no geometry, while its
  // faces still take occlusion and light entries; the other cells come out as before.
  tables.AddItem(600, "Glass");
  Set(2, 40, 2, kStone);
  Set(3, 40, 2, kDirt);
  Set(5, 41, 5, kWater);
  Set(6, 41, 5, kWeeds);
  lights[LightPass::Index(2, 40, 2)] = 9;
  Build();
  const BlockMeshData before = opaque;
  const std::vector<Vec3> waterBefore = water._vertices, foliageBefore = foliage._vertices;
  // Far from the other cells, so it changes none of their faces or occlusion, and at the highest
  // x, so its entries come last. That is why the old channels are compared as a prefix and back()
  // is its light.
  Set(12, 40, 12, 600);
  lights[LightPass::Index(12, 40, 12)] = 5;
  skyLights[LightPass::Index(12, 40, 12)] = 7;
  Build();
  EXPECT_EQ(opaque._vertices, before._vertices);
  EXPECT_EQ(opaque._normals, before._normals);
  EXPECT_EQ(opaque._uvs, before._uvs);
  EXPECT_EQ(opaque._triangles, before._triangles);
  ASSERT_EQ(opaque._lights.size(), before._lights.size() + 24);
  ASSERT_EQ(opaque._sides.size(), before._sides.size() + 24);
  EXPECT_TRUE(std::equal(before._sides.begin(), before._sides.end(), opaque._sides.begin()));
  EXPECT_TRUE(std::equal(before._lights.begin(), before._lights.end(), opaque._lights.begin()));
  EXPECT_EQ(opaque._lights.back(), Vec2(5, 7));
  EXPECT_EQ(water._vertices, waterBefore);
  EXPECT_EQ(foliage._vertices, foliageBefore);
}

}  // namespace
}  // namespace Qub
