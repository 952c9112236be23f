/*
 * Casts rays through small hand-made fields and checks the cell hit, the face entered, the
 * distance and the order in which cells are visited. Cells are centred on whole coordinates, so
 * their faces lie at halves: the floor cell at y = 0 has its top at 0.5.
 */
#include "game/world/VoxelRay.h"

#include <gtest/gtest.h>

#include <vector>

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

TEST(VoxelRayTest, FindsTheFirstSolidCellAndTheFaceItWasEnteredThrough) {
  // Solid: the floor y <= 0 and a pillar at (3, 1, 0).
  auto solid = [](Int3 c) { return c.y <= 0 || c == Int3(3, 1, 0); };
  const struct {
    const char* what;
    Vec3 origin, direction;
    float reach;
    std::optional<Int3> cell, normal;
    // Distances count in world units whatever the direction's length. The diagonal case drops 0.9
    // from y = 1.4 to 0.5, moving equally on three axes, so it travels 0.9 * sqrt(3) = 1.5588.
    float distance;
  } cases[] = {
      {"straight down onto the floor", {0, 2, 0}, {0, -1, 0}, 5, Int3(0, 0, 0), Int3(0, 1, 0), 1.5f},
      {"along +x into the pillar", {0, 1, 0}, {1, 0, 0}, 5, Int3(3, 1, 0), Int3(-1, 0, 0), 2.5f},
      {"the pillar is out of reach", {0, 1, 0}, {1, 0, 0}, 2.4f, std::nullopt, std::nullopt, 0},
      {"unnormalised direction", {0, 1, 0}, {4, 0, 0}, 5, Int3(3, 1, 0), Int3(-1, 0, 0), 2.5f},
      {"along -x misses everything", {0, 1, 0}, {-1, 0, 0}, 5, std::nullopt, std::nullopt, 0},
      {"negative coordinates: -0.6 lies in cell -1", {0, 1.2f, -0.6f}, {0, -1, 0}, 5, Int3(0, 0, -1),
       Int3(0, 1, 0), 0.7f},
      {"diagonal down hits the floor's top face", {0.2f, 1.4f, 0.2f}, {1, -1, 1}, 5, Int3(1, 0, 1), Int3(0, 1, 0),
       1.5588f},
      {"starting inside a solid cell", {3, 1, 0}, {0, 1, 0}, 5, Int3(3, 1, 0), Int3(0, 0, 0), 0},
      {"no direction", {0, 1, 0}, {0, 0, 0}, 5, std::nullopt, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const auto hit = VoxelRay::Cast(c.origin, c.direction, c.reach, solid);
    ASSERT_EQ(hit.has_value(), c.cell.has_value()) << c.what;
    if (!hit) continue;
    EXPECT_EQ(hit->cell, *c.cell) << c.what;
    EXPECT_EQ(hit->normal, *c.normal) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
  }
}

TEST(VoxelRayTest, VisitsEveryCellAFaceAtATimeWithoutSkippingCorners) {
  std::vector<Int3> visited;
  // The callback answers false for each cell, so nothing stops the ray before its reach.
  VoxelRay::Cast({0, 0, 0}, {1, 0.7f, 0.3f}, 4, [&](Int3 c) {
    visited.push_back(c);
    return false;
  });
  ASSERT_GE(visited.size(), 5u);
  for (std::size_t i = 1; i < visited.size(); ++i) {
    const Int3 d = visited[i] - visited[i - 1];
    // A sum of 2 or more would mean an edge or corner was cut, and 0 a cell visited twice.
    EXPECT_EQ(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), 1) << "step " << i;
  }
  EXPECT_EQ(visited.front(), Int3(0, 0, 0));
}

}  // namespace
}  // namespace Qub
