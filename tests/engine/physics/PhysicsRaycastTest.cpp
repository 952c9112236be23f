/*
 * Pins down what Physics::Raycast and Physics::OverlapBox return for boxes and voxel grids, using
 * small scenes whose distances can be worked out by hand. A table of rays runs over one shared
 * scene, while the other tests build their own and cover the voxel walk, scaling, collider
 * lifetime, scene loads and replaced cells. Grid cells are centred on whole coordinates, so cell n
 * spans n - 0.5 to n + 0.5 before the object's position and scale apply. Many expected values
 * follow from that half-cell offset.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/FrameLoop.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VoxelCollider.h"
#include "tests/engine/core/SceneTestSupport.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing {
namespace {

using PhysicsRaycastTest = SceneTest;

// A miss becomes "none", so hits and misses can be compared as one string; no collider's object
// here may have that name.
std::string NameOf(const std::optional<RaycastHit>& hit) {
  return hit ? hit->collider->gameObject()->name() : std::string("none");
}

// A scene of boxes and one voxel grid, shared by the ray table below.
class RaycastScene : public PhysicsRaycastTest {
protected:
  void SetUp() override {
    PhysicsRaycastTest::SetUp();
    AddBox("Crate", {0, 0, 5}, {0, 1, 0}, {2, 2, 2});  // x -1..1, y 0..2, z 4..6
    AddBox("Plant", {0, 0, 10}, {0, 0, 0}, {1, 1, 1})->isTrigger = true;  // z 9.5..10.5
    // The unit box doubles under its parent's scale, so its near face is at 20 - 1 = 19. A ray
    // from z = 8 must report 11.
    GameObject* big = GameObject::Create("Big");
    big->transform()->SetLocalPosition({0, 0, 20});
    big->transform()->SetLocalScale({2, 2, 2});
    AddBox("Scaled", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, big->transform());  // z 19..21
    // Placed behind the other boxes, on the layer that bit 1u << 8 selects, with its near face at
    // z = -4.5.
    AddBox("Marker", {0, 0, -5}, {0, 0, 0}, {1, 1, 1})->gameObject()->SetLayer(8);
    // Floor of 4 x 4 cells at y = 0 and a pillar cell on it, placed at x = 10.
    std::vector<Int3> solid{{2, 1, 2}};
    // With the object at x = 10 the floor spans x 9.5..13.5, y -0.5..0.5 and z -0.5..3.5. The
    // pillar cell spans x 11.5..12.5, y 0.5..1.5 and z 1.5..2.5.
    for (int x = 0; x < 4; ++x) {
      for (int z = 0; z < 4; ++z) solid.emplace_back(x, 0, z);
    }
    AddGrid("Ground", {10, 0, 0}, {0, 0, 0}, {4, 3, 4}, solid);
  }
};

// A point on the boundary between two cells belongs to the higher one. At y = 0.5 the ray is in
// row 1 and meets the pillar at 11.5 - 5 = 6.5, while at z = 2.5 it is in row 3 and passes the
// pillar by.
TEST_F(RaycastScene, FindsTheNearestHitOverBoxesAndVoxels) {
  constexpr unsigned notMarker = ~(1u << 8);
  const struct {
    const char* what;
    Vec3 origin, direction;
    float reach;
    unsigned mask;
    QueryTriggers triggers;
    std::string collider;
    float distance;
    Vec3 normal;
    std::optional<Int3> cell;
  } cases[] = {
      {"the nearest of several boxes", {0, 1, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide, "Crate", 4,
       {0, 0, -1}, std::nullopt},
      {"reach exactly at the face", {0, 1, 0}, {0, 0, 1}, 4, kAllLayers, QueryTriggers::Collide, "Crate", 4,
       {0, 0, -1}, std::nullopt},
      {"reach just short of the face", {0, 1, 0}, {0, 0, 1}, 3.99f, kAllLayers, QueryTriggers::Collide, "none", 0,
       {}, std::nullopt},
      {"a long direction is made unit", {0, 1, 0}, {0, 0, 7}, 100, kAllLayers, QueryTriggers::Collide, "Crate", 4,
       {0, 0, -1}, std::nullopt},
      {"origin inside a box", {0, 1, 5}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide, "Crate", 0, {0, 0, 0},
       std::nullopt},
      {"a trigger when asked", {0, 0, 8}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide, "Plant", 1.5f,
       {0, 0, -1}, std::nullopt},
      {"through a trigger when not asked, onto a scaled box", {0, 0, 8}, {0, 0, 1}, 100, kAllLayers,
       QueryTriggers::Ignore, "Scaled", 11, {0, 0, -1}, std::nullopt},
      {"a masked-out layer is passed", {0, 0, 0}, {0, 0, -1}, 100, notMarker, QueryTriggers::Collide, "none", 0, {},
       std::nullopt},
      {"only the layer in the mask, though the origin is in a box", {0, 0.2f, 5}, {0, 0, -1}, 100, 1u << 8,
       QueryTriggers::Collide, "Marker", 9.5f, {0, 0, 1}, std::nullopt},
      {"the masked layer itself", {0, 0, 0}, {0, 0, -1}, 100, 1u << 8, QueryTriggers::Collide, "Marker", 4.5f,
       {0, 0, 1}, std::nullopt},
      {"down onto the pillar's top", {12, 5, 2}, {0, -1, 0}, 100, kAllLayers, QueryTriggers::Ignore, "Ground", 3.5f,
       {0, 1, 0}, Int3(2, 1, 2)},
      {"down onto the floor", {10, 5, 0}, {0, -1, 0}, 100, kAllLayers, QueryTriggers::Ignore, "Ground", 4.5f,
       {0, 1, 0}, Int3(0, 0, 0)},
      {"into the grid's side", {5, 0, 1}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore, "Ground", 4.5f,
       {-1, 0, 0}, Int3(0, 0, 1)},
      {"the grid's face exactly at reach", {5, 0, 1}, {1, 0, 0}, 4.5f, kAllLayers, QueryTriggers::Ignore, "Ground",
       4.5f, {-1, 0, 0}, Int3(0, 0, 1)},
      {"origin inside a solid cell", {12, 1, 2}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore, "Ground", 0,
       {0, 0, 0}, Int3(2, 1, 2)},
      {"along the floor's top boundary: the row above owns it", {5, 0.5f, 2}, {1, 0, 0}, 100, kAllLayers,
       QueryTriggers::Ignore, "Ground", 6.5f, {-1, 0, 0}, Int3(2, 1, 2)},
      {"along the boundary beside the pillar: the row past it owns it", {5, 1, 2.5f}, {1, 0, 0}, 100, kAllLayers,
       QueryTriggers::Ignore, "none", 0, {}, std::nullopt},
      {"over the grid, through air cells only", {9, 1.2f, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore,
       "none", 0, {}, std::nullopt},
      {"up from above the pillar", {12, 1.6f, 2}, {0, 1, 0}, 100, kAllLayers, QueryTriggers::Ignore, "none", 0, {},
       std::nullopt},
  };
  for (const auto& c : cases) {
    const auto hit = Physics::Raycast(Ray(c.origin, c.direction), c.reach, c.mask, c.triggers);
    ASSERT_EQ(NameOf(hit), c.collider) << c.what;
    // Rows that expect "none" end here, so their distance, normal and cell are never compared.
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
    EXPECT_EQ(hit->normal, c.normal) << c.what;
    // Box hits must leave the cell empty: nullopt equals only another nullopt.
    EXPECT_EQ(hit->cell, c.cell) << c.what;
    // Distance is measured along the unit direction. For the {0, 0, 7} row the point is at z = 4;
    // without normalizing, it would be expected at 28.
    const Vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit->point - expected), 0, 1e-4f) << c.what;
  }
}

TEST_F(RaycastScene, RefusesAZeroDirectionAndANegativeReach) {
  Ray still({0, 1, 0}, {0, 0, 1});
  // Set on the finished ray, so the query itself receives the zero direction whatever the
  // constructor does with its arguments.
  still.direction = Vec3(0);
  EXPECT_FALSE(Physics::Raycast(still, 100));
  // The origin is inside the crate, where a hit has distance 0. Reach 0 still accepts it and reach
  // -1 does not.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 5}, {0, 0, 1}), -1));
  EXPECT_TRUE(Physics::Raycast(Ray({0, 1, 5}, {0, 0, 1}), 0));
}

// Every cell a ray passes through, found by sampling it finely: for each, a grid holding only
// that cell is hit where the ray enters it, so the walk skips no cell, corners included.
TEST_F(PhysicsRaycastTest, TheVoxelWalkEntersEveryCellTheRayCrosses) {
  const Vec3 origin(0.1f, 0.2f, -0.3f);
  const Vec3 direction = glm::normalize(Vec3(1, 0.7f, 0.3f));
  struct Entry {
    Int3 cell;
    float distance;
  };
  std::vector<Entry> crossed;
  // Each entry distance is recorded at most about one step late, which the 1e-3 tolerance below
  // covers. Rounding that builds up in t does no harm, as the same t both places the sample and is
  // stored.
  for (float t = 0; t < 6; t += 1e-4f) {
    const Vec3 p = origin + direction * t;
    const Int3 cell(std::floor(p.x + 0.5f), std::floor(p.y + 0.5f), std::floor(p.z + 0.5f));
    // Comparing with the last cell is enough to avoid duplicates, because a straight line never
    // returns to a cell it has left.
    if (crossed.empty() || crossed.back().cell != cell) crossed.push_back({cell, t});
  }
  ASSERT_GE(crossed.size(), 8u);
  GameObject* object = GameObject::Create("Grid");
  auto* grid = object->AddComponent<VoxelCollider>();
  // The box covers cells -2..9 on each axis, which holds the whole path. Subtracting first keeps
  // the index coordinates non-negative.
  const Int3 first(-2, -2, -2), count(12, 12, 12);
  for (const Entry& entry : crossed) {
    std::vector<uint64_t> words(VoxelCollider::WordCount(count), 0);
    const size_t index = VoxelCollider::CellIndex(entry.cell - first, count);
    // Cells are packed 64 to a word: index 130 is bit 2 of word 2. The one must be 64 bits wide,
    // since shifting a plain int that far is undefined.
    words[index / 64] |= uint64_t{1} << (index % 64);
    // SetCells replaces the earlier cells, so one grid serves every entry and the cell under test
    // is the only one that can be hit.
    grid->SetCells(first, count, std::move(words));
    const auto hit = Physics::Raycast(Ray(origin, direction), 100);
    ASSERT_TRUE(hit) << entry.cell.x << "," << entry.cell.y << "," << entry.cell.z;
    EXPECT_EQ(hit->cell, entry.cell);
    EXPECT_NEAR(hit->distance, entry.distance, 1e-3f);
  }
}

TEST_F(PhysicsRaycastTest, AScaledVoxelGridHasLargerCells) {
  VoxelCollider* grid = AddGrid("Grid", {0, 0, 0}, {0, 0, 0}, {3, 1, 1}, {{2, 0, 0}});
  // Scaled after its cells were set, so the query has to use the current transform. Cell 2 is
  // centred at 4 with half width 1, hence 3 - (-4) = 7.
  grid->transform()->SetLocalScale({2, 2, 2});  // cell 2 spans x 3..5
  const auto hit = Physics::Raycast(Ray({-4, 0, 0}, {1, 0, 0}), 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7, 1e-4f);
  EXPECT_EQ(hit->normal, Vec3(-1, 0, 0));
  EXPECT_EQ(hit->cell, Int3(2, 0, 0));
}

TEST_F(PhysicsRaycastTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  FrameLoop loop;
  BoxCollider* box = AddBox("Crate", {0, 0, 5}, {0, 0, 0}, {1, 1, 1});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  // Taken while the box exists, so the collider list can still be examined after every object is
  // destroyed.
  PhysicsWorld& world = box->gameObject()->scene()->physics();
  ASSERT_TRUE(Physics::Raycast(ray, 100));

  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, 100));
  // A disabled collider belongs to no world; enabling it again puts it back.
  EXPECT_EQ(box->world(), nullptr);
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(ray, 100));
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, 100));
  box->gameObject()->SetActive(true);

  // Several colliders, removed from the middle of the list.
  BoxCollider* second = AddBox("Second", {0, 0, 8}, {0, 0, 0}, {1, 1, 1});
  BoxCollider* third = AddBox("Third", {0, 0, 11}, {0, 0, 0}, {1, 1, 1});
  // Removes only the component, leaving its object. The boxes stand in line, so each removal
  // should expose the next one.
  DestroyImmediate(box);
  EXPECT_EQ(NameOf(Physics::Raycast(ray, 100)), "Second");
  // Destroy is checked after a frame has run, whereas the effect of DestroyImmediate is checked
  // straight away.
  Destroy(second->gameObject());
  loop.RunFrame();
  EXPECT_EQ(NameOf(Physics::Raycast(ray, 100)), "Third");
  DestroyImmediate(third->gameObject());
  EXPECT_FALSE(Physics::Raycast(ray, 100));
  EXPECT_TRUE(world.colliders().empty());
}

TEST_F(PhysicsRaycastTest, AColliderFollowsItsObjectIntoTheSceneThatSurvivesLoads) {
  FrameLoop loop;
  // The scene's builder adds nothing, so whatever is hit after the load must have survived it.
  SceneManager::RegisterScene(0, "Level", [](Scene&) {});
  BoxCollider* kept = AddBox("Kept", {0, 0, 5}, {0, 0, 0}, {1, 1, 1});
  // Nearer than Kept, so it would be the hit if the load failed to remove it.
  AddBox("Left", {0, 0, 3}, {0, 0, 0}, {1, 1, 1});
  SceneManager::DontDestroyOnLoad(kept->gameObject());
  EXPECT_EQ(kept->world(), &kept->gameObject()->scene()->physics());
  SceneManager::LoadScene(0);
  loop.RunFrame();
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100)), "Kept");
}

TEST_F(PhysicsRaycastTest, OverlapBoxFindsSharedVolumesButNotTouchingFaces) {
  AddBox("Crate", {0, 0, 0}, {0, 0, 0}, {2, 2, 2});  // -1..1
  AddBox("Plant", {5, 0, 0}, {0, 0, 0}, {1, 1, 1})->isTrigger = true;
  AddGrid("Ground", {10, 0, 0}, {0, 0, 0}, {2, 2, 2}, {{1, 0, 1}});  // cell spans 10.5..11.5, -0.5..0.5, 0.5..1.5
  const auto names = [](const Bounds& box, QueryTriggers triggers) {
    std::set<std::string> found;
    for (Collider* collider : Physics::OverlapBox(box, kAllLayers, triggers)) {
      found.insert(collider->gameObject()->name());
    }
    return found;
  };
  using Set = std::set<std::string>;
  // Bounds takes a centre and a full size: 1.5 - 0.5 = 1 only meets the crate's face, while 1.4
  // reaches in to 0.9.
  EXPECT_EQ(names(Bounds({1.5f, 0, 0}, {1, 1, 1}), QueryTriggers::Ignore), Set{}) << "touching the crate's face";
  EXPECT_EQ(names(Bounds({1.4f, 0, 0}, {1, 1, 1}), QueryTriggers::Ignore), Set{"Crate"});
  EXPECT_EQ(names(Bounds({5, 0, 0}, {1, 1, 1}), QueryTriggers::Ignore), Set{});
  EXPECT_EQ(names(Bounds({3, 0, 0}, {5, 1, 1}), QueryTriggers::Collide), Set({"Crate", "Plant"}));
  // The box covers the empty cell (0, 0, 0) and meets the solid one only along an edge, so being
  // within the grid's extent is not enough.
  EXPECT_EQ(names(Bounds({10, 0, 0}, {1, 1, 1}), QueryTriggers::Ignore), Set{}) << "empty cells only";
  EXPECT_EQ(names(Bounds({11, 0, 1}, {0.2f, 0.2f, 0.2f}), QueryTriggers::Ignore), Set{"Ground"});
  // The lower face is at 1 - 0.5 = 0.5, level with the cell's top. At 0.9 it drops to 0.4 and the
  // volumes overlap.
  EXPECT_EQ(names(Bounds({11, 1, 1}, {1, 1, 1}), QueryTriggers::Ignore), Set{}) << "resting on the cell's top";
  EXPECT_EQ(names(Bounds({11, 0.9f, 1}, {1, 1, 1}), QueryTriggers::Ignore), Set{"Ground"});
}

TEST_F(PhysicsRaycastTest, SetCellsReplacesEveryCellAndRefusesAMismatchedSet) {
  VoxelCollider* grid = AddGrid("Grid", {0, 0, 0}, {0, 0, 0}, {4, 4, 4}, {{1, 1, 1}});
  EXPECT_TRUE(grid->IsSolid({1, 1, 1}));
  EXPECT_FALSE(grid->IsSolid({1, 1, 2}));
  // Cells outside the box read as empty.
  EXPECT_FALSE(grid->IsSolid({9, 9, 9}));
  // A new box elsewhere: the old cell is gone, bits past the last cell are no cells.
  grid->SetCells({-1, 0, 0}, {1, 1, 3}, {~uint64_t{0}});
  EXPECT_FALSE(grid->IsSolid({1, 1, 1}));
  EXPECT_TRUE(grid->IsSolid({-1, 0, 2}));
  // The word has all 64 bits set but the box has three cells, z 0 to 2, so the surplus bits must
  // not count.
  EXPECT_FALSE(grid->IsSolid({-1, 0, 3}));
  EXPECT_EQ(NameOf(Physics::Raycast(Ray({-1, 0, 10}, {0, 0, -1}), 100)), "Grid");
  {
    LogCapture log;
    grid->SetCells({0, 0, 0}, {4, 4, 5}, {1});  // 80 cells need two words
    EXPECT_EQ(log.Count("1 words do not fit a box of 4x4x5 cells"), 1);
  }
  // A refused set leaves the grid empty and does not keep the earlier cells, so the ray that hit
  // above now misses.
  EXPECT_FALSE(grid->HasSolidCells());
  EXPECT_FALSE(Physics::Raycast(Ray({-1, 0, 10}, {0, 0, -1}), 100));
}

}  // namespace
}  // namespace Engine::Testing
