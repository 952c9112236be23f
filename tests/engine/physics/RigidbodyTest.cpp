/*
 * Steps a physics world holding bodies, cell grids and boxes, and checks where the bodies end up
 * and how fast they move. A test builds its scene with the Add helpers, sets fields on the
 * returned body, then runs Physics::Simulate, directly or through Steps. Gravity belongs to the
 * world and not to a scene, so the fixture puts it back after a test. Expected positions follow
 * from faces: cells are one unit wide and centred on whole coordinates, and a stopped body's
 * centre lies half its size from the face it touches.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/core/SceneTestSupport.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing {
namespace {

constexpr float kStep = 0.02f;
// Full size, not half: the expected values below use half of it, 0.3 sideways and 0.9 in height.
// Standing on a cell layer at y = 0, whose top is at 0.5, the centre is at 1.4.
const Vec3 kPlayerSize(0.6f, 1.8f, 0.6f);

class RigidbodyTest : public SceneTest {
protected:
  void TearDown() override {
    // One test changes the gravity; without this the change would carry over into the tests run
    // after it.
    Physics::SetGravity(Physics::kDefaultGravity);
    SceneTest::TearDown();
  }
  static void Steps(int count, float step = kStep) {
    for (int i = 0; i < count; ++i) Physics::Simulate(step);
  }
};

// Compares component by component. A failure is reported at these lines and not at the caller's,
// so the label in what has to tell which check or table row it was.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(RigidbodyTest, ForcesActInTheNextStepOnlyAndAreSummed) {
  Rigidbody* body = AddBody("Body", {0, 0, 0}, {1, 1, 1});
  body->useGravity = false;
  body->mass = 2;
  body->AddForce({10, 0, 0});
  body->AddForce({10, 0, -4});
  EXPECT_EQ(body->velocity, Vec3(0)) << "nothing changes before the step";
  EXPECT_EQ(body->pendingForce(), Vec3(20, 0, -4));
  // The summed force is (20, 0, -4): divided by mass 2 and times 0.02 it gives (0.2, 0, -0.04).
  // The position then moves by this new velocity, not by the old one, which was zero.
  Steps(1);
  ExpectNear(body->velocity, Vec3(0.2f, 0, -0.04f), 1e-6f, "velocity += force / mass * step");
  ExpectNear(body->transform()->position(), Vec3(0.2f, 0, -0.04f) * kStep, 1e-7f, "moved by the new velocity");
  EXPECT_EQ(body->pendingForce(), Vec3(0)) << "cleared after the step";
  Steps(1);
  ExpectNear(body->velocity, Vec3(0.2f, 0, -0.04f), 1e-6f, "a force acts once");
}

TEST_F(RigidbodyTest, GravityActsEveryStepOnBodiesThatUseIt) {
  Rigidbody* falling = AddBody("Falling", {0, 0, 0}, {1, 1, 1});
  Rigidbody* floating = AddBody("Floating", {5, 0, 0}, {1, 1, 1});
  floating->useGravity = false;
  Steps(10);
  // Ten steps of 0.02 add 9.81 * 0.2, so the body falls at about 1.962.
  EXPECT_NEAR(falling->velocity.y, -9.81f * 10 * kStep, 1e-5f);
  EXPECT_EQ(floating->velocity, Vec3(0));
  EXPECT_EQ(floating->transform()->position(), Vec3(5, 0, 0));
  Physics::SetGravity({0, -20, 0});
  const float before = falling->velocity.y;
  // One step of 0.05 under a gravity of 20 adds exactly 1 downwards, so a fixed step length or a
  // remembered old gravity would both show here.
  Steps(1, 0.05f);
  EXPECT_NEAR(falling->velocity.y, before - 1, 1e-5f) << "the world's gravity as set, over the step given";
}

TEST_F(RigidbodyTest, WritingTheVelocityReplacesItAtOnceAndDragSlowsIt) {
  Rigidbody* body = AddBody("Body", {0, 0, 0}, {1, 1, 1});
  body->useGravity = false;
  Steps(3);
  body->velocity = {3, 0, 0};
  EXPECT_EQ(body->velocity, Vec3(3, 0, 0));
  Steps(1);
  EXPECT_EQ(body->velocity, Vec3(3, 0, 0));
  EXPECT_NEAR(body->transform()->position().x, 3 * kStep, 1e-6f);
  body->drag = 5;
  Steps(1);
  // Drag divides the velocity by 1 + drag * step: 3 / 1.1 is about 2.727.
  EXPECT_NEAR(body->velocity.x, 3 / (1 + 5 * kStep), 1e-5f);
}

TEST_F(RigidbodyTest, AKinematicBodyIsNotMovedButOthersMeetIt) {
  Rigidbody* platform = AddBody("Platform", {0, 0, 0}, {4, 1, 4});
  platform->isKinematic = true;
  // Neither this velocity nor the force below may move the platform. The force is still cleared by
  // the step, so it can't build up while the body is kinematic.
  platform->velocity = {1, 0, 0};
  platform->AddForce({0, 100, 0});
  Rigidbody* faller = AddBody("Faller", {0, 3, 0}, {1, 1, 1});
  // Four seconds, far more than the fall of two units takes. The platform's top is at 0.5 and the
  // faller's half height is 0.5, hence the rest at y = 1.
  Steps(200);
  EXPECT_EQ(platform->transform()->position(), Vec3(0, 0, 0));
  EXPECT_EQ(platform->pendingForce(), Vec3(0));
  EXPECT_NEAR(faller->transform()->position().y, 1, 1e-4f) << "rests on the kinematic body";
  // MovePosition does move a kinematic body, and the new place is checked after one step. The
  // faller loses its support and needs the further steps to land two units lower.
  platform->MovePosition({0, -2, 0});
  Steps(1);
  EXPECT_EQ(platform->transform()->position(), Vec3(0, -2, 0));
  Steps(100);
  EXPECT_NEAR(faller->transform()->position().y, -1, 1e-4f) << "follows it down once it moved";
}

// A body driven at 35 units a second (as the motion code caps a fall), from many starting
// offsets and step lengths, must end against a one-cell or one-unit thick obstacle, never in or
// past it.
TEST_F(RigidbodyTest, NoBodyTunnelsThroughAThinFloorOrWallAt35UnitsASecond) {
  const struct {
    const char* what;
    Vec3 direction;
    // 0, 1 or 2 for x, y or z; it picks the start position below and indexes the body's position
    // and velocity.
    int stopAxis;
    float stopCentre;  // where the body's centre ends on that axis
  } cases[] = {
      // One layer of cells at y = 0 (top face 0.5) and at x = 8 (faces 7.5 and 8.5).
      {"down onto a floor", {0, -1, 0}, 1, 0.5f + 0.9f},
      {"up into the floor from below", {0, 1, 0}, 1, -0.5f - 0.9f},
      {"along +x into a wall", {1, 0, 0}, 0, 7.5f - 0.3f},
      {"along -x into the wall from behind", {-1, 0, 0}, 0, 8.5f + 0.3f},
      {"into a thin box along +z", {0, 0, 1}, 2, 10 - 0.05f - 0.3f},
  };
  // At 35 units a second these steps move the body about 0.7, 1.17 and 3.5 units. The longest
  // could carry it from clear above the floor to clear below it, as floor and body together are
  // only 2.8 high, so testing for overlap at the end of a step would not be enough.
  const float steps[] = {0.02f, 1.0f / 30, 0.1f};
  for (const auto& c : cases) {
    for (const float step : steps) {
      for (float offset = 0; offset < 1; offset += 0.07f) {
        SceneManager::Reset();
        // The grid's lowest cell and its size in cells come before the filled cells. Slab includes
        // both of its corner cells, so -4 to 4 makes 9; change the size along with the corners.
        AddGrid("Floor", {0, 0, 0}, {-4, 0, -4}, {9, 1, 9}, Slab({-4, 0, -4}, {4, 0, 4}));
        AddGrid("Wall", {0, 0, 0}, {8, -12, -4}, {1, 24, 9}, Slab({8, -12, -4}, {8, 11, 4}));
        AddBox("Pane", {0, 5, 10}, {0, 0, 0}, {20, 20, 0.1f});
        // Start about two seconds of travel away, on the near side, clear of the other things.
        Vec3 start(c.direction.x != 0 ? 0 : 2, 6, 0);
        // The body starts 5 to 7.94 units from the obstacle's centre, so it meets the face at a
        // different point within a step for each offset.
        if (c.stopAxis == 1) start = Vec3(0, 0, 0) - c.direction * (5 + offset * 3);
        if (c.stopAxis == 0) start = Vec3(8, 3, 0) - c.direction * (5 + offset * 3);
        if (c.stopAxis == 2) start = Vec3(0, 6, 10) - c.direction * (5 + offset * 3);
        Rigidbody* body = AddBody("Body", start, kPlayerSize);
        body->useGravity = false;
        // Half a second at this speed covers 17.5 units, enough to reach the obstacle from the
        // furthest start and go on pressing against it.
        for (int i = 0; i < static_cast<int>(std::ceil(0.5f / step)); ++i) {
          // Written again before each step because hitting the obstacle sets the velocity on that
          // axis to zero.
          body->velocity = c.direction * 35.0f;
          Physics::Simulate(step);
        }
        const std::string what = std::string(c.what) + ", step " + std::to_string(step) + ", offset " +
                                 std::to_string(offset);
        EXPECT_NEAR(body->transform()->position()[c.stopAxis], c.stopCentre, 1e-3f) << what;
        EXPECT_EQ(body->velocity[c.stopAxis], 0) << what;
      }
    }
  }
}

TEST_F(RigidbodyTest, AnOverlappingBodyIsPushedOutAlongTheLeastPenetration) {
  // The second row has the body span x from -0.75 to -0.15, so it reaches only 0.25 into the cell
  // at x = -1 but 0.3 into the floor's top. Taking the smallest push cell by cell would shove it
  // sideways; the floor must act as one surface. In the wall row the body's side is at 6.05 and
  // the wall's face at 5.5, so it goes back 0.55, from 5.75 to 5.2.
  const struct {
    const char* what;
    Vec3 start, velocity;
    Vec3 end, endVelocity;
  } cases[] = {
      // A floor of cells at y = 0 (top 0.5) from x = -3 to 0; a wall of cells at x = 6 from y = 0
      // to 3; a box from x = 10 to 11.
      {"sunk 0.3 into the floor: up", {-1.1f, 1.1f, 0.2f}, {0, -2, 0}, {-1.1f, 1.4f, 0.2f}, {0, 0, 0}},
      {"sunk across two cells, one barely: up, not sideways", {-0.45f, 1.1f, 0}, {0, 0, 0}, {-0.45f, 1.4f, 0},
       {0, 0, 0}},
      {"velocity away from the push is kept", {-1, 1.1f, 0}, {0, 1, 0}, {-1, 1.4f + kStep, 0}, {0, 1, 0}},
      {"half into the wall's side: back out", {5.75f, 1.5f, 0}, {1, 0, 0}, {5.2f, 1.5f, 0}, {0, 0, 0}},
      {"a little into the box's side", {9.8f, 1, 0}, {0, 0, 0}, {9.7f, 1, 0}, {0, 0, 0}},
      {"a little into the box's far side", {11.2f, 1, 0}, {0, 0, 0}, {11.3f, 1, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SceneManager::Reset();
    AddGrid("Floor", {0, 0, 0}, {-3, 0, -3}, {4, 1, 7}, Slab({-3, 0, -3}, {0, 0, 3}));
    AddGrid("Wall", {0, 0, 0}, {6, 0, -3}, {1, 4, 7}, Slab({6, 0, -3}, {6, 3, 3}));
    AddBox("Crate", {10.5f, 1, 0}, {0, 0, 0}, {1, 2, 4});
    Rigidbody* body = AddBody("Body", c.start, kPlayerSize);
    body->useGravity = false;
    body->velocity = c.velocity;
    Physics::Simulate(kStep);
    ExpectNear(body->transform()->position(), c.end, 1e-4f, c.what);
    // Only velocity against the push is taken away: falling at 2 becomes 0, while rising at 1
    // stays and also moves the body 0.02 in the same step.
    ExpectNear(body->velocity, c.endVelocity, 1e-6f, c.what);
  }
}

TEST_F(RigidbodyTest, ABodyRestsOnTheGroundWithoutJitterAndSlidesAlongWalls) {
  // Two grids side by side, as two chunks meet, and a wall of cells at x = 3.
  AddGrid("West", {0, 0, 0}, {-8, 0, -8}, {8, 1, 16}, Slab({-8, 0, -8}, {-1, 0, 7}));
  AddGrid("East", {0, 0, 0}, {0, 0, -8}, {8, 1, 16}, Slab({0, 0, -8}, {7, 0, 7}));
  AddGrid("Wall", {0, 0, 0}, {3, 1, -8}, {1, 3, 16}, Slab({3, 1, -8}, {3, 3, 7}));
  Rigidbody* body = AddBody("Body", {-5, 3, -6}, kPlayerSize);
  Steps(100);
  const float rest = 0.5f + 0.9f;
  for (int i = 0; i < 500; ++i) {
    Steps(1);
    // Checked after each step, since a body that bounces slightly could still be at the right
    // height at the end. ASSERT stops at the first bad step instead of reporting hundreds.
    ASSERT_NEAR(body->transform()->position().y, rest, 1e-5f) << "step " << i;
  }
  EXPECT_EQ(body->velocity, Vec3(0));

  // Across the seam between the grids and into the wall, sliding along it.
  for (int i = 0; i < 150; ++i) {
    // x and z are driven, while y keeps what the simulation left there. The wall stops x at 2.2
    // after about 90 of the 150 steps; the others press against it while z goes on from -6 to 3.
    body->velocity = Vec3(4, body->velocity.y, 3);
    Steps(1);
  }
  const Vec3 end = body->transform()->position();
  EXPECT_NEAR(end.x, 2.5f - 0.3f, 1e-4f) << "stopped at the wall";
  EXPECT_NEAR(end.y, rest, 1e-5f) << "no sinking while sliding";
  EXPECT_NEAR(end.z, -6 + 150 * 3 * kStep, 1e-3f) << "slid along the wall at full speed";
}

}  // namespace
}  // namespace Engine::Testing
