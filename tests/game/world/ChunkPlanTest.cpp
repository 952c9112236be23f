#include "game/world/ChunkPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

const Int3 kSize{16, 128, 16};

bool IsCandidate(const ChunkPlan& plan, Int3 p) {
  return std::find(plan.candidates.begin(), plan.candidates.end(), p) != plan.candidates.end();
}

// Distances are measured from the camera to the chunks' minimum corners.
TEST(ChunkPlanTest, KeepsAndRequestsByDistanceAndViewDirection) {
  struct Case {
    const char* what;
    Vec3 camera;
    Vec3 forward;
    Int3 chunk;
    bool keep, candidate;
  } cases[] = {
      {"60 behind: kept once shown, not requested", {0, 70, 12}, {0, 0, 1}, {0, 0, -48}, true, false},
      {"60 ahead: requested", {0, 70, 4}, {0, 0, 1}, {0, 0, 64}, true, true},
      {"40 behind: requested", {0, 70, 8}, {0, 0, 1}, {0, 0, -32}, true, true},
      {"60 to the side, beyond 70 degrees: kept only", {4, 70, 0}, {0, 0, 1}, {64, 0, 0}, true, false},
      {"looking straight up: no direction, everything in range", {0, 70, 4}, {0, 1, 0}, {0, 0, 64}, true, true},
      {"the view is flattened", {0, 70, 4}, {0, -5, 1}, {0, 0, 64}, true, true},
      {"80 away: beyond the range", {0, 70, 0}, {0, 0, 1}, {0, 0, 80}, false, false},
  };
  for (const Case& c : cases) {
    const ChunkPlan plan = ChunkPlan::Make(c.camera, c.forward, 5, kSize);
    EXPECT_EQ(plan.keep.count(c.chunk) != 0, c.keep) << c.what;
    EXPECT_EQ(IsCandidate(plan, c.chunk), c.candidate) << c.what;
  }
}

TEST(ChunkPlanTest, CandidatesComeNearestFirstAndStayInRingOrderOnTies) {
  const ChunkPlan plan = ChunkPlan::Make({8, 70, 8}, {1, 0, 0}, 5, kSize);
  ASSERT_FALSE(plan.candidates.empty());
  EXPECT_EQ(plan.candidates.front(), Int3(0, 0, 0));
  const auto distance = [](Int3 p) { return std::sqrt(float(p.x * p.x + p.z * p.z)); };
  for (size_t i = 1; i < plan.candidates.size(); ++i) {
    const Int3 a = plan.candidates[i - 1], b = plan.candidates[i];
    ASSERT_LE(distance(a), distance(b)) << i;
    // Ring order is x outer, z inner.
    if (distance(a) == distance(b)) {
      EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.z < b.z)) << i;
    }
  }
}

// Turning changes what is requested, never what is kept.
TEST(ChunkPlanTest, TurningKeepsTheSameChunks) {
  const ChunkPlan north = ChunkPlan::Make({8, 70, 8}, {0, 0, 1}, 5, kSize);
  for (const Vec3 forward : {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(-1, 0, 1), Vec3(0, 1, 0)}) {
    const ChunkPlan turned = ChunkPlan::Make({8, 70, 8}, forward, 5, kSize);
    EXPECT_EQ(turned.keep, north.keep);
  }
}

// The ring is centred on the camera cell, rounded half to even (15.5 is cell 16, chunk 16;
// 14.5 is cell 14, chunk 0); with radius 1 the ring is the centre and one chunk each side.
TEST(ChunkPlanTest, TheRingCentreRoundsTheCameraHalfToEven) {
  const ChunkPlan up = ChunkPlan::Make({15.5f, 70, 0}, {0, 0, 1}, 1, kSize);
  EXPECT_TRUE(IsCandidate(up, {32, 0, 0}));
  EXPECT_FALSE(IsCandidate(up, {-16, 0, 0}));
  const ChunkPlan down = ChunkPlan::Make({14.5f, 70, 0}, {0, 0, 1}, 1, kSize);
  EXPECT_FALSE(IsCandidate(down, {32, 0, 0}));
  EXPECT_TRUE(IsCandidate(down, {-16, 0, 0}));
}

// Chunks span the world's height, so a camera above or below it plans the same columns as one
// inside it, and one at the ends of the float range plans without overflowing.
TEST(ChunkPlanTest, TheRingIsTheSameAtEveryHeight) {
  const ChunkPlan inside = ChunkPlan::Make({8, 70, 8}, {0, 0, 1}, 3, kSize);
  for (const float y : {200.0f, 128.0f, -1.0f, -130.0f, 1e30f, -1e30f}) {
    const ChunkPlan plan = ChunkPlan::Make({8, y, 8}, {0, 0, 1}, 3, kSize);
    EXPECT_EQ(plan.keep, inside.keep) << y;
    EXPECT_EQ(plan.candidates, inside.candidates) << y;
  }
}

}  // namespace
}  // namespace Qub
