/*
 * Drives a chunk entity through placement, building, block changes and unloading, and checks what
 * it shows and records. A test publishes the grids first and makes the entity afterwards, because
 * an entity initialized where no grid exists stays unloaded. Building turns the grid and its
 * neighbours' borders into child objects, which the tests judge by vertex counts, four to a face.
 * Changes go through ModifyBlocks, which updates the entity, the grid and the save record
 * together; a later build then shows them.
 */
#include "game/world/ChunkEntity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/ColliderEntity.h"
#include "tests/game/world/ChunkTestSupport.h"

namespace Qub {
namespace {

using Engine::Int3;
using namespace Testing;

using ChunkEntityTest = ChunkTest;

TEST_F(ChunkEntityTest, InitializeNamesPlacesAndFillsTheChunk) {
  // Grid cells are local to the chunk: (1, 2, 3) in the chunk at (16, 0, -32) is the world cell
  // (17, 2, -29) queried below.
  Publish({16, 0, -32}, [](ChunkGrid& grid) { grid.Set({1, 2, 3}, kStone); });
  ChunkSystem& system = LoadScene(false);
  ChunkEntity& chunk = MakeChunk(system, {16, 0, -32});
  EXPECT_EQ(chunk.gameObject()->name(), "Chunk[16,0,-32");
  EXPECT_EQ(chunk.transform()->localPosition(), Engine::Vec3(16, 0, -32));
  EXPECT_TRUE(chunk.IsLoaded);
  EXPECT_EQ(chunk.GetBlock({17, 2, -29})->ID, kStone);
  EXPECT_EQ(chunk.GetBlock({16, 0, -32})->ID, kAir);
  // No build has been applied yet, so there is no light to report.
  EXPECT_EQ(chunk.GetLight({17, 2, -29}), 0);
  try {
    chunk.GetBlock({32, 2, -29});
    // Reached only if GetBlock returns; without it the test would pass when nothing is thrown.
    ADD_FAILURE() << "no error outside the chunk";
  } catch (const std::out_of_range& e) {
    // The message gives the world position, then the local one: 32 - 16 = 16 is one past the last
    // local x, 15, while -29 + 32 = 3 is in range.
    EXPECT_STREQ(e.what(), "Chunk[16,0,-32 get block error: (32, 2, -29) => (16, 2, 3)");
  }

  // No grid there: the entity stays unloaded.
  Engine::LogCapture log;
  // The same entity was loaded a moment ago, so the failed call must also turn IsLoaded back to
  // false.
  EXPECT_FALSE(chunk.Initialize({48, 0, 0}, system.Size));
  EXPECT_FALSE(chunk.IsLoaded);
  EXPECT_EQ(log.Count("no chunk data there"), 1);
}

TEST_F(ChunkEntityTest, GetNeighborsListsSixAxisNeighboursAndCanStopAtTheBorder) {
  Publish({0, 0, 0});
  ChunkEntity& chunk = MakeChunk(LoadScene(false), {0, 0, 0});
  // The stray entry shows that the call replaces the list instead of appending to it.
  std::vector<Int3> neighbors{{9, 9, 9}};
  chunk.GetNeighbors(4, 5, 6, true, neighbors);
  EXPECT_EQ(neighbors, (std::vector<Int3>{{3, 5, 6}, {5, 5, 6}, {4, 4, 6}, {4, 6, 6}, {4, 5, 5}, {4, 5, 7}}));
  // A corner cell: x - 1, y + 1 and z + 1 leave the chunk, so three of the six remain, still in
  // the order -x, +x, -y, +y, -z, +z.
  chunk.GetNeighbors(0, 127, 15, true, neighbors);
  EXPECT_EQ(neighbors, (std::vector<Int3>{{1, 127, 15}, {0, 126, 15}, {0, 127, 14}}));
  // With the border check off even the starting cell may lie outside the chunk; index 3 is the +y
  // neighbour.
  chunk.GetNeighbors(-20, 300, 15, false, neighbors);
  EXPECT_EQ(neighbors.size(), 6u);
  EXPECT_EQ(neighbors[3], Int3(-20, 301, 15));
}

// Faces show towards transparent neighbours of another id; the lowest layer never shows its
// bottom, the top layer looks at the air above the world, and the border comes from the
// neighbouring chunk's grid.
TEST_F(ChunkEntityTest, OpaqueFacesFollowTheVisibilityRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<Int3, uint32_t>> cells;
    std::vector<std::pair<Int3, uint32_t>> eastNeighbour;
    // Visible faces expected in the chunk itself, not in its east neighbour. Two touching glass
    // blocks hide the shared side of each, 12 - 2 = 10, while glass and leaves have different ids
    // and keep all 12.
    int faces;
  } cases[] = {
      {"stone on the bottom layer", {{{3, 0, 3}, kStone}}, {}, 5},
      {"stone on the top layer", {{{5, 127, 5}, kStone}}, {}, 6},
      {"two glass blocks", {{{3, 5, 3}, kGlass}, {{4, 5, 3}, kGlass}}, {}, 10},
      {"glass against leaves", {{{3, 5, 3}, kGlass}, {{4, 5, 3}, kLeaves}}, {}, 12},
      {"stone against stone in the next chunk", {{{15, 5, 5}, kStone}}, {{{0, 5, 5}, kStone}}, 5},
      {"stone against glass in the next chunk", {{{15, 5, 5}, kStone}}, {{{0, 5, 5}, kGlass}}, 6},
  };
  ChunkSystem& system = LoadScene(false);
  int x = 0;
  for (const Case& c : cases) {
    // Cases share one scene, so they stand 64 apart: a chunk and its east neighbour take up 32,
    // and no case borders the next.
    const Int3 at(x, 0, 1600), east(x + 16, 0, 1600);
    x += 64;
    Publish(at, [&](ChunkGrid& grid) {
      for (const auto& [cell, id] : c.cells) grid.Set(cell, id);
    });
    // Published before the build, which reads the border cells from this grid.
    Publish(east, [&](ChunkGrid& grid) {
      for (const auto& [cell, id] : c.eastNeighbour) grid.Set(cell, id);
    });
    ChunkEntity& chunk = MakeChunk(system, at);
    Build(chunk);
    EXPECT_EQ(Vertices(chunk, ChunkEntity::OpaqueName), 4 * c.faces) << c.what;
  }
}

TEST_F(ChunkEntityTest, SubMeshesGoToTheirChildrenWithTheSystemsMaterials) {
  Publish({0, 0, 0}, [](ChunkGrid& grid) {
    grid.Set({1, 1, 1}, kStone);
    grid.Set({3, 1, 3}, kWater);
    grid.Set({5, 1, 5}, kWeeds);
    grid.Set({5, 1, 7}, kWeeds);
  });
  ChunkSystem& system = LoadScene(false);
  system.chunkWaterMaterial = std::make_shared<Engine::Material>();
  ChunkEntity& chunk = MakeChunk(system, {0, 0, 0});
  Build(chunk);
  // One free-standing stone: 6 faces of 4 vertices. Water or weeds landing in the opaque mesh
  // would raise the count.
  EXPECT_EQ(Vertices(chunk, ChunkEntity::OpaqueName), 24);
  EXPECT_GT(Vertices(chunk, ChunkEntity::WaterName), 0);
  // Two plants of 16 vertices each.
  EXPECT_EQ(Vertices(chunk, ChunkEntity::FoliageName), 32);
  EXPECT_EQ(Child(chunk, ChunkEntity::WaterName)->transform()->localPosition(), Engine::Vec3(0, -0.0625f, 0));
  EXPECT_EQ(Child(chunk, ChunkEntity::WaterName)->GetComponent<Engine::MeshRenderer>()->GetSharedMaterial(),
            system.chunkWaterMaterial);
  auto* colliders = Child(chunk, ChunkEntity::FoliageName)->GetComponent<ColliderEntity>();
  ASSERT_NE(colliders, nullptr);
  // One box for each plant; the two differ only in z, which tells them apart below.
  ASSERT_EQ(colliders->colliders.size(), 2u);
  EXPECT_EQ(colliders->colliders[0]->center.x, 5);
  EXPECT_EQ(colliders->colliders[1]->center.z, 7);

  // A rebuild reuses the children and, with as many plant vertices, keeps the boxes.
  Engine::GameObject* opaque = Child(chunk, ChunkEntity::OpaqueName);
  // A copy of the list, so the comparison after the rebuild fails if the boxes were made anew.
  const auto boxes = colliders->colliders;
  Build(chunk);
  EXPECT_EQ(Child(chunk, ChunkEntity::OpaqueName), opaque);
  EXPECT_EQ(chunk.transform()->childCount(), 3);
  EXPECT_EQ(colliders->colliders, boxes);
  // The light grid shown is the build's: the sky reaches the open cells.
  EXPECT_GT(chunk.GetLight({1, 2, 1}), 0);
}

TEST_F(ChunkEntityTest, AnAllAirChunkCreatesNoChildrenUnlessModified) {
  Publish({0, 0, 0});
  ChunkEntity& chunk = MakeChunk(LoadScene(false), {0, 0, 0});
  Build(chunk);
  EXPECT_EQ(chunk.transform()->childCount(), 0);

  ChunkEntity::ChunkSet touched;
  // Placing a stone and removing it leaves the chunk all air again but still marked as modified,
  // which is the one difference from the first build.
  chunk.ModifyBlocks({{4, 4, 4}}, {kStone}, touched);
  chunk.ModifyBlocks({{4, 4, 4}}, {kAir}, touched);
  ASSERT_TRUE(chunk.IsModified);
  Build(chunk);
  // All three sub-mesh children exist now, though their meshes are empty.
  EXPECT_EQ(chunk.transform()->childCount(), 3);
  EXPECT_EQ(Vertices(chunk, ChunkEntity::OpaqueName), 0);
  EXPECT_EQ(Vertices(chunk, ChunkEntity::FoliageName), 0);
}

TEST_F(ChunkEntityTest, RebuildingMakesNoSecondObjectBlockInstance) {
  Publish({16, 0, 0}, [](ChunkGrid& grid) { grid.Set({2, 3, 4}, kTorch); });
  ChunkEntity& chunk = MakeChunk(LoadScene(false), {16, 0, 0});
  Build(chunk);
  Build(chunk);
  int named = 0;
  for (int i = 0; i < chunk.transform()->childCount(); ++i) {
    // Adds 1 for each child with the torch's name, which is its world cell: 16 + 2 = 18.
    named += chunk.transform()->GetChild(i)->gameObject()->name() == "(18, 3, 4)";
  }
  EXPECT_EQ(named, 1);
  EXPECT_EQ(Child(chunk, "(18, 3, 4)")->transform()->position(), Engine::Vec3(18, 3, 4));
  // An object block is drawn by its object, never by a sub-mesh.
  EXPECT_EQ(Child(chunk, ChunkEntity::OpaqueName), nullptr);
}

TEST_F(ChunkEntityTest, ModifyBlocksChangesBlocksRecordAndGrid) {
  Publish({0, 0, 0}, [](ChunkGrid& grid) { grid.Set({2, 2, 2}, kStone); });
  ChunkSystem& system = LoadScene(false);
  ChunkEntity& chunk = MakeChunk(system, {0, 0, 0});
  // Starts with an entry in it to show that the call empties the set.
  ChunkEntity::ChunkSet touched{&chunk};

  // The same id, or a position outside the chunk, changes nothing.
  EXPECT_TRUE(chunk.ModifyBlocks({{2, 2, 2}, {40, 2, 2}}, {kStone, kGlass}, touched).empty());
  EXPECT_TRUE(touched.empty());
  EXPECT_FALSE(chunk.IsModified);
  EXPECT_TRUE(SaveDataManager::Instance()->ChunkRecords()->Snapshot().empty());

  const ChunkEntity::CellSet cells = chunk.ModifyBlocks({{2, 2, 2}, {5, 6, 7}}, {kAir, kGlass}, touched);
  // Each changed cell comes with its six neighbours, and the two groups do not overlap: 2 * 7 =
  // 14.
  EXPECT_EQ(cells.size(), 14u);
  EXPECT_EQ(cells.count({2, 3, 2}), 1u);
  EXPECT_EQ(cells.count({5, 6, 8}), 1u);
  EXPECT_TRUE(chunk.IsModified);
  EXPECT_EQ(chunk.GetBlock({2, 2, 2})->ID, kAir);
  EXPECT_EQ(system.GetBlock({5, 6, 7})->ID, kGlass);
  const ChunkSaveDate saved = SaveDataManager::Instance()->ChunkRecords()->Snapshot().at({0, 0, 0});
  // The removed stone counts as a change too: it is recorded as air.
  EXPECT_EQ(saved.changeBlocks.size(), 2u);
  EXPECT_EQ(saved.changeBlocks.at({5, 6, 7}), kGlass);
  EXPECT_EQ(chunk.chunkSaveDate.changeBlocks, saved.changeBlocks);
}

// What the generation thread adds to a record meanwhile survives the chunk's own change.
TEST_F(ChunkEntityTest, ModifyBlocksKeepsRecordChangesMadeElsewhere) {
  Publish({0, 0, 0});
  ChunkEntity& chunk = MakeChunk(LoadScene(false), {0, 0, 0});
  ChunkSaveDate structure({0, 0, 0});
  structure.changeBlocks[{9, 9, 9}] = kLeaves;
  // Saved after the entity was initialized, so a change that simply wrote the entity's own record
  // back would lose the leaves.
  SaveDataManager::Instance()->SaveChunkSaveData(structure);

  ChunkEntity::ChunkSet touched;
  chunk.ModifyBlocks({{1, 1, 1}}, {kStone}, touched);
  const ChunkSaveDate saved = SaveDataManager::Instance()->ChunkRecords()->Snapshot().at({0, 0, 0});
  EXPECT_EQ(saved.changeBlocks.size(), 2u);
  EXPECT_EQ(saved.changeBlocks.at({9, 9, 9}), kLeaves);
}

// Builds overlap: the newest started decides what is shown; an older result is dropped.
TEST_F(ChunkEntityTest, AResultOlderThanTheNewestStartedBuildIsDropped) {
  Publish({0, 0, 0}, [](ChunkGrid& grid) { grid.Set({1, 1, 1}, kStone); });
  ChunkEntity& chunk = MakeChunk(LoadScene(false), {0, 0, 0});
  chunk.BuildMesh();
  ChunkEntity::ChunkSet touched;
  chunk.ModifyBlocks({{8, 1, 8}}, {kStone}, touched);
  // Started while the first build is still pending; only this one includes the second stone.
  chunk.BuildMesh();
  EXPECT_TRUE(chunk.IsBuilding());
  RunUntil([&] { return chunk.AppliedBuilds() > 0; }, 600);
  // Extra frames let the older result arrive, if it is still under way, before the count is
  // checked.
  RunFrames(10);
  EXPECT_EQ(chunk.AppliedBuilds(), 1u);
  EXPECT_FALSE(chunk.IsBuilding());
  // Two separate stones: 2 * 24 vertices. The dropped build would have shown 24.
  EXPECT_EQ(Vertices(chunk, ChunkEntity::OpaqueName), 48);

  // A pooled entity never shows a build of the position it held before.
  chunk.BuildMesh();
  // Unloaded with a build in flight, then reused at another position before that build can be
  // applied.
  chunk.Unload();
  Publish({0, 0, 16});
  ASSERT_TRUE(chunk.Initialize({0, 0, 16}, {16, 128, 16}));
  RunFrames(20);
  // The count carries over from the entity's earlier use, so 1 means that nothing was applied
  // since.
  EXPECT_EQ(chunk.AppliedBuilds(), 1u);
  EXPECT_EQ(chunk.transform()->childCount(), 0);
}

TEST_F(ChunkEntityTest, UnloadDeactivatesDestroysTheChildrenAndReleasesTheCells) {
  Publish({0, 0, 0}, [](ChunkGrid& grid) {
    grid.Set({1, 1, 1}, kStone);
    grid.Set({2, 1, 2}, kTorch);
  });
  ChunkEntity& chunk = MakeChunk(LoadScene(false), {0, 0, 0});
  Build(chunk);
  // The opaque sub-mesh and the torch's own object.
  ASSERT_EQ(chunk.transform()->childCount(), 2);
  chunk.Unload();
  EXPECT_FALSE(chunk.IsLoaded);
  EXPECT_FALSE(chunk.gameObject()->activeSelf());
  EXPECT_EQ(chunk.transform()->childCount(), 0);
  // A pooled entity keeps nothing of its chunk.
  EXPECT_EQ(chunk.blocks.capacity(), 0u);
  // Light can still be asked for after unloading and reads 0.
  EXPECT_EQ(chunk.GetLight({1, 1, 1}), 0);
}

}  // namespace
}  // namespace Qub
