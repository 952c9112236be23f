// The chunk's physics: the opaque child's voxel collider and the foliage child's plant boxes.

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VoxelCollider.h"
#include "game/world/ColliderEntity.h"
#include "tests/game/world/ChunkTestSupport.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;
using namespace Testing;

class ChunkColliderTest : public ChunkTest {
protected:
  // The opaque child's collider, or null.
  static Engine::VoxelCollider* SolidCells(const ChunkEntity& chunk) {
    Engine::GameObject* opaque = Child(chunk, ChunkEntity::OpaqueName);
    return opaque ? opaque->GetComponent<Engine::VoxelCollider>() : nullptr;
  }
};

const Int3 kColliderChunk(32, 0, 16);

struct CellLess {
  bool operator()(Int3 a, Int3 b) const { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }
};
using SolidSet = std::set<Int3, CellLess>;

// Every solid cell of the collider, in chunk cells.
SolidSet CollectSolid(const Engine::VoxelCollider& collider) {
  SolidSet solid;
  for (int x = -1; x <= 16; ++x) {
    for (int y = -1; y <= 128; ++y) {
      for (int z = -1; z <= 16; ++z) {
        if (collider.IsSolid({x, y, z})) solid.insert({x, y, z});
      }
    }
  }
  return solid;
}

std::optional<Engine::RaycastHit> Down(Vec3 from, Engine::QueryTriggers triggers = Engine::QueryTriggers::Ignore) {
  return Engine::Physics::Raycast(Engine::Ray(from, {0, -1, 0}), 50, Engine::kAllLayers, triggers);
}

// Solid are the cells the opaque mesh takes, buried ones too: not water, plants, object
// blocks or air.
TEST_F(ChunkColliderTest, TheOpaqueColliderHoldsExactlyTheSolidCells) {
  SolidSet expected{{0, 0, 0}, {15, 127, 15}, {5, 2, 5}, {6, 2, 5}};
  for (int x = 8; x < 11; ++x) {
    for (int y = 3; y < 6; ++y) {
      for (int z = 8; z < 11; ++z) expected.insert({x, y, z});  // a cube with a buried centre
    }
  }
  Publish(kColliderChunk, [&](ChunkGrid& grid) {
    for (const Int3 cell : expected) grid.Set(cell, kStone);
    grid.Set({5, 2, 5}, kGlass);
    grid.Set({6, 2, 5}, kLeaves);
    grid.Set({3, 1, 3}, kWater);
    grid.Set({4, 1, 4}, kWeeds);
    grid.Set({2, 1, 2}, kTorch);
  });
  ChunkEntity& chunk = MakeChunk(LoadScene(false), kColliderChunk);
  Build(chunk);
  Engine::VoxelCollider* collider = SolidCells(chunk);
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->firstCell(), Int3(0, 0, 0));
  EXPECT_EQ(collider->cellCount(), Int3(16, 128, 16));
  EXPECT_EQ(CollectSolid(*collider), expected);

  // Rays meet the cells at their world place.
  const auto floor = Down({32, 10, 16});
  ASSERT_TRUE(floor);
  EXPECT_EQ(floor->collider, collider);
  EXPECT_EQ(floor->cell, Int3(0, 0, 0));
  EXPECT_FLOAT_EQ(floor->distance, 9.5f);
  EXPECT_EQ(floor->normal, Vec3(0, 1, 0));
  EXPECT_EQ(Down({37, 10, 21})->cell, Int3(5, 2, 5));
  EXPECT_FALSE(Down({35, 10, 19})) << "water is not solid";
  EXPECT_FALSE(Down({34, 10, 18})) << "nor an object block";
}

TEST_F(ChunkColliderTest, ABlockChangeReachesTheColliderWithTheRebuild) {
  Publish(kColliderChunk, [](ChunkGrid& grid) {
    grid.Set({1, 0, 1}, kStone);
    grid.Set({3, 1, 3}, kWater);
  });
  ChunkEntity& chunk = MakeChunk(LoadScene(false), kColliderChunk);
  Build(chunk);
  ChunkEntity::ChunkSet touched;
  chunk.ModifyBlocks({{33, 0, 17}, {35, 1, 19}}, {kAir, kStone}, touched);
  // The collider shows the applied build until the next one lands.
  EXPECT_EQ(CollectSolid(*SolidCells(chunk)), (SolidSet{{1, 0, 1}}));
  Build(chunk);
  EXPECT_EQ(CollectSolid(*SolidCells(chunk)), (SolidSet{{3, 1, 3}}));
  EXPECT_FALSE(Down({33, 10, 17}));
  EXPECT_EQ(Down({35, 10, 19})->cell, Int3(3, 1, 3));

  // Nothing opaque left: the child stays (the chunk is modified) with an empty collider.
  chunk.ModifyBlocks({{35, 1, 19}}, {kAir}, touched);
  Build(chunk);
  ASSERT_NE(SolidCells(chunk), nullptr);
  EXPECT_FALSE(SolidCells(chunk)->HasSolidCells());
  EXPECT_FALSE(Down({35, 10, 19}));
}

TEST_F(ChunkColliderTest, AnUnmodifiedChunkWithoutOpaqueCellsHasNoCollider) {
  Publish(kColliderChunk, [](ChunkGrid& grid) { grid.Set({3, 1, 3}, kWater); });
  ChunkEntity& chunk = MakeChunk(LoadScene(false), kColliderChunk);
  Build(chunk);
  EXPECT_EQ(SolidCells(chunk), nullptr);
  EXPECT_FALSE(Down({35, 10, 19}, Engine::QueryTriggers::Collide));
}

TEST_F(ChunkColliderTest, PlantTriggersFollowTheFoliageAndLeaveWithTheChunk) {
  Publish(kColliderChunk, [](ChunkGrid& grid) {
    grid.Set({4, 0, 4}, kStone);
    grid.Set({4, 1, 4}, kWeeds);
    grid.Set({6, 1, 4}, kWeeds);
  });
  ChunkEntity& chunk = MakeChunk(LoadScene(false), kColliderChunk);
  Build(chunk);
  auto* plants = Child(chunk, ChunkEntity::FoliageName)->GetComponent<ColliderEntity>();
  ASSERT_EQ(plants->colliders.size(), 2u);
  // Looking down at the plant, a ray that takes triggers finds its box first, one that does
  // not finds the ground under it.
  const auto plant = Down({36, 10, 20}, Engine::QueryTriggers::Collide);
  ASSERT_TRUE(plant);
  EXPECT_TRUE(plant->collider->isTrigger);
  EXPECT_FALSE(plant->cell.has_value());
  EXPECT_FLOAT_EQ(plant->distance, 8.5f);
  EXPECT_EQ(Down({36, 10, 20})->cell, Int3(4, 0, 4));
  EXPECT_TRUE(Down({38, 10, 20}, Engine::QueryTriggers::Collide));

  ChunkEntity::ChunkSet touched;
  chunk.ModifyBlocks({{38, 1, 20}}, {kAir}, touched);
  Build(chunk);
  ASSERT_EQ(plants->colliders.size(), 1u);
  EXPECT_EQ(Child(chunk, ChunkEntity::FoliageName)->GetComponents<Engine::BoxCollider>().size(), 1u);
  EXPECT_FALSE(Down({38, 10, 20}, Engine::QueryTriggers::Collide));
  EXPECT_TRUE(Down({36, 10, 20}, Engine::QueryTriggers::Collide));

  chunk.Unload();
  EXPECT_FALSE(Down({36, 10, 20}, Engine::QueryTriggers::Collide));
  EXPECT_TRUE(chunk.gameObject()->scene()->physics().colliders().empty());
}

}  // namespace
}  // namespace Qub
