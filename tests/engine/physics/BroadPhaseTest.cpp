/*
 * Checks Physics::Raycast and Physics::OverlapBox against plain linear scans over
 * PhysicsWorld::colliders(). Each seed builds one random scene, and each round sends the same
 * random query down both paths, compares the answers, then alters the scene. The first round
 * therefore sees a freshly built scene and later rounds one that has been moved, resized, toggled
 * and partly rebuilt. The scans know nothing of layers, so the queries they are compared with pass
 * kAllLayers.
 */
#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/core/SceneTestSupport.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing {
namespace {

using BroadPhaseTest = SceneTest;

// Every collider in turn, as the queries worked before the broad phase.
std::optional<RaycastHit> BruteRaycast(const PhysicsWorld& world, const Ray& ray, float reach, QueryTriggers triggers) {
  std::optional<RaycastHit> nearest;
  for (Collider* collider : world.colliders()) {
    if (collider->isTrigger && triggers == QueryTriggers::Ignore) continue;
    // The best distance so far becomes the reach for the next collider, so the search narrows as
    // it goes. On equal distances the strict comparison below keeps the collider that comes first
    // in the list.
    std::optional<RaycastHit> hit = collider->Raycast(ray, nearest ? nearest->distance : reach);
    if (hit && (!nearest || hit->distance < nearest->distance)) {
      nearest = hit;
      nearest->collider = collider;
    }
  }
  return nearest;
}

std::vector<Collider*> BruteOverlap(const PhysicsWorld& world, const Bounds& box, QueryTriggers triggers) {
  std::vector<Collider*> found;
  for (Collider* collider : world.colliders()) {
    if (collider->isTrigger && triggers == QueryTriggers::Ignore) continue;
    if (collider->Overlaps(box)) found.push_back(collider);
  }
  return found;
}

// Random scenes of boxes (small, large and huge, some triggers, some under moved or scaled
// parents) and voxel grids the size of chunks, changed between rounds of random queries: the
// answers of the queries equal those of a pass over every collider.
TEST_F(BroadPhaseTest, QueriesAgreeWithAPassOverEveryColliderInRandomScenes) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SceneManager::Reset();
    // A fixed seed makes a failure repeatable from its message. All draws share this one engine,
    // so adding or removing a draw shifts every later value for that seed.
    std::mt19937 random(seed);
    const auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    const auto chance = [&](float p) { return uniform(0, 1) < p; };
    std::vector<BoxCollider*> boxes;
    std::vector<GameObject*> parents;
    for (int i = 0; i < 4; ++i) {
      GameObject* parent = GameObject::Create("Parent");
      parent->transform()->SetLocalPosition({uniform(-40, 40), 0, uniform(-40, 40)});
      if (chance(0.5f)) parent->transform()->SetLocalScale(Vec3(uniform(0.5f, 2)));
      parents.push_back(parent);
    }
    for (int i = 0; i < 150; ++i) {
      // About 5% of boxes are 100 to 600 wide, 19% (0.2 of the remaining 95%) are 5 to 30, and the
      // other 76% are 0.2 to 3.
      const float size = chance(0.05f) ? uniform(100, 600) : (chance(0.2f) ? uniform(5, 30) : uniform(0.2f, 3));
      Transform* parent = chance(0.3f) ? parents[random() % parents.size()]->transform() : nullptr;
      BoxCollider* box = AddBox(("Box" + std::to_string(i)).c_str(), {uniform(-60, 60), uniform(0, 40), uniform(-60, 60)},
                                {0, 0, 0}, {size, uniform(0.2f, 4), uniform(0.2f, 1) * size}, parent);
      box->isTrigger = chance(0.3f);
      boxes.push_back(box);
    }
    for (int i = 0; i < 6; ++i) {
      // The cast to int comes before the subtraction because the engine yields unsigned values,
      // where 1 - 4 would wrap. The range 0..7 becomes -4..3, so corners lie on multiples of 16
      // from -64 to 48.
      const Vec3 corner(static_cast<float>(16 * (static_cast<int>(random() % 8) - 4)), 0,
                        static_cast<float>(16 * (static_cast<int>(random() % 8) - 4)));
      std::vector<Int3> solid;
      for (int c = 0; c < 400; ++c) {
        // Cells may repeat, which is harmless because AddGrid ORs their bits. Rows 48 to 127 stay
        // empty.
        solid.emplace_back(random() % 16, random() % 48, random() % 16);
      }
      AddGrid("Chunk", corner, {0, 0, 0}, {16, 128, 16}, solid);
    }
    // The reference is to the scene's world, so it stays valid when the box used to reach it is
    // destroyed below.
    const PhysicsWorld& world = boxes.front()->gameObject()->scene()->physics();

    for (int round = 0; round < 4; ++round) {
      for (int q = 0; q < 150; ++q) {
        const Vec3 origin(uniform(-80, 80), uniform(-5, 60), uniform(-80, 80));
        const Vec3 direction = glm::normalize(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
        const float reach = chance(0.3f) ? std::numeric_limits<float>::infinity() : uniform(0, 120);
        const QueryTriggers triggers = chance(0.5f) ? QueryTriggers::Collide : QueryTriggers::Ignore;
        const Ray ray(origin, q % 10 == 0 ? Vec3(0, -1, 0) : direction);
        const auto fast = Physics::Raycast(ray, reach, kAllLayers, triggers);
        const auto slow = BruteRaycast(world, ray, reach, triggers);
        const std::string what = "seed " + std::to_string(seed) + " round " + std::to_string(round) + " ray " +
                                 std::to_string(q);
        // An assertion, not an expectation, because slow is dereferenced below on the strength of
        // fast having a value.
        ASSERT_EQ(fast.has_value(), slow.has_value()) << what;
        if (fast) {
          EXPECT_FLOAT_EQ(fast->distance, slow->distance) << what;
          if (fast->distance != slow->distance) continue;
          // The collider is not compared, since ties may be resolved differently: an origin inside
          // two boxes gives distance 0 and a zero normal for both.
          EXPECT_EQ(fast->normal, slow->normal) << what;
        }

        const Bounds box({uniform(-80, 80), uniform(-5, 60), uniform(-80, 80)},
                         {uniform(0.1f, 20), uniform(0.1f, 20), uniform(0.1f, 20)});
        std::vector<Collider*> found = Physics::OverlapBox(box, kAllLayers, triggers);
        std::vector<Collider*> expected = BruteOverlap(world, box, triggers);
        // Sorting removes the order in which each side found its colliders, while a missing or
        // doubled collider still makes the vectors differ.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << what;
      }
      // Change the scene: move and resize boxes, move parents, remove and add some.
      for (int i = 0; i < 30; ++i) {
        BoxCollider* box = boxes[random() % boxes.size()];
        if (chance(0.5f)) {
          box->transform()->SetLocalPosition({uniform(-60, 60), uniform(0, 40), uniform(-60, 60)});
        } else {
          // Center and size are assigned with no call to announce the change, so the next round
          // checks that queries still see the new shape.
          box->center = {uniform(-10, 10), 0, uniform(-10, 10)};
          box->size = {uniform(0.2f, 12), uniform(0.2f, 4), uniform(0.2f, 12)};
        }
      }
      // Moves every box under this parent without touching the boxes themselves.
      parents[random() % parents.size()]->transform()->SetLocalPosition({uniform(-40, 40), 0, uniform(-40, 40)});
      for (int i = 0; i < 10; ++i) {
        const size_t pick = random() % boxes.size();
        if (chance(0.5f)) {
          boxes[pick]->SetEnabled(!boxes[pick]->enabled());
        } else {
          DestroyImmediate(boxes[pick]->gameObject());
          // The slot is refilled at once, so boxes never keeps a pointer to a destroyed collider
          // for a later pick.
          boxes[pick] = AddBox("Fresh", {uniform(-60, 60), uniform(0, 40), uniform(-60, 60)}, {0, 0, 0},
                               {uniform(0.2f, 9), uniform(0.2f, 4), uniform(0.2f, 9)});
        }
      }
    }
  }
}

}  // namespace
}  // namespace Engine::Testing
