/*
 * Feeds plant vertices to a ColliderEntity and checks the trigger boxes it derives from them,
 * first through its own list and then through physics raycasts. Sixteen vertices stand for one
 * plant, and the vertex count alone decides whether the boxes are kept or rebuilt. The second test
 * places the object away from the origin, so the boxes have to follow its transform to be hit.
 */
#include "game/world/ColliderEntity.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using Engine::Vec3;

using ColliderEntityTest = Testing::GameTest;

// Sixteen vertices round centre, as one plant of the foliage mesher.
void AddPlant(std::vector<Vec3>& vertices, Vec3 centre) {
  // The first eight vertices lie on the diagonal plane z = x and the other eight on z = -x. The
  // offsets cancel out, so both the mean and the middle of the bounds are exactly centre.
  for (int i = 0; i < 16; ++i) {
    const float s = (i % 2 == 0 ? 0.5f : -0.5f), t = (i % 4 < 2 ? 0.5f : -0.5f);
    vertices.push_back(centre + Vec3(s, t, i < 8 ? s : -s));
  }
}

TEST_F(ColliderEntityTest, OneUnitTriggerBoxPerPlantAtItsCentre) {
  Engine::GameObject* foliage = Engine::GameObject::Create("Mesh (Foliage)");
  auto* colliders = foliage->AddComponent<ColliderEntity>();
  std::vector<Vec3> vertices;
  AddPlant(vertices, {1, 2, 3});
  AddPlant(vertices, {4, 5, 6});
  colliders->Generate(vertices);
  EXPECT_EQ(colliders->length, 32);
  ASSERT_EQ(colliders->colliders.size(), 2u);
  EXPECT_EQ(foliage->GetComponents<Engine::BoxCollider>().size(), 2u);
  EXPECT_EQ(colliders->colliders[0]->center, Vec3(1, 2, 3));
  EXPECT_EQ(colliders->colliders[1]->center, Vec3(4, 5, 6));
  EXPECT_EQ(colliders->colliders[1]->size, Vec3(1, 1, 1));
  EXPECT_TRUE(colliders->colliders[1]->isTrigger);

  // The same count keeps the boxes, even where the plants moved.
  const auto kept = colliders->colliders;
  // The handles in kept were copied before this call, so comparing them shows that the boxes are
  // the same objects and not equal replacements.
  std::vector<Vec3> moved;
  AddPlant(moved, {9, 9, 9});
  AddPlant(moved, {8, 8, 8});
  colliders->Generate(moved);
  EXPECT_EQ(colliders->colliders, kept);
  EXPECT_EQ(colliders->colliders[0]->center, Vec3(1, 2, 3));

  // A new count destroys the old boxes at once and makes new ones; none for no plants.
  AddPlant(moved, {7, 7, 7});
  colliders->Generate(moved);
  EXPECT_FALSE(kept[0]);
  EXPECT_FALSE(kept[1]);
  ASSERT_EQ(colliders->colliders.size(), 3u);
  EXPECT_EQ(foliage->GetComponents<Engine::BoxCollider>().size(), 3u);
  EXPECT_EQ(colliders->colliders[2]->center, Vec3(7, 7, 7));
  colliders->Generate({});
  EXPECT_EQ(colliders->length, 0);
  EXPECT_TRUE(colliders->colliders.empty());
  EXPECT_TRUE(foliage->GetComponents<Engine::BoxCollider>().empty());
}

// Rays see the plants only when they ask for triggers, where the plants stand now.
TEST_F(ColliderEntityTest, RaysFindThePlantsCurrentBoxesAsTriggers) {
  Engine::GameObject* foliage = Engine::GameObject::Create("Mesh (Foliage)");
  foliage->transform()->SetPosition({32, 0, 16});
  auto* colliders = foliage->AddComponent<ColliderEntity>();
  std::vector<Vec3> vertices;
  AddPlant(vertices, {2, 1, 3});
  colliders->Generate(vertices);
  const Engine::Ray down({34, 9, 19}, {0, -1, 0});
  const auto hit = Engine::Physics::Raycast(down, 20, Engine::kAllLayers, Engine::QueryTriggers::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, colliders->colliders[0].Get());
  // The plant stands at (34, 1, 19) in the world and its unit box reaches up to y = 1.5, so a ray
  // from y = 9 travels 7.5.
  EXPECT_FLOAT_EQ(hit->distance, 7.5f);
  EXPECT_FALSE(Engine::Physics::Raycast(down, 20, Engine::kAllLayers, Engine::QueryTriggers::Ignore));

  // Going from 16 to 32 vertices forces a rebuild. Two colliders in the physics world, not three,
  // show that the first box has left it.
  AddPlant(vertices, {5, 1, 3});
  colliders->Generate(vertices);
  const auto again = Engine::Physics::Raycast(down, 20, Engine::kAllLayers, Engine::QueryTriggers::Collide);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->collider, colliders->colliders[0].Get());
  EXPECT_EQ(foliage->scene()->physics().colliders().size(), 2u);
}

}  // namespace
}  // namespace Qub
