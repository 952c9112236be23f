#include "game/world/ColliderEntity.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using Engine::Vec3;

using ColliderEntityTest = Testing::GameTest;

// Sixteen vertices round centre, as one plant of the foliage mesher.
void AddPlant(std::vector<Vec3>& vertices, Vec3 centre) {
  for (int i = 0; i < 16; ++i) {
    const float s = (i % 2 == 0 ? 0.5f : -0.5f), t = (i % 4 < 2 ? 0.5f : -0.5f);
    vertices.push_back(centre + Vec3(s, t, i < 8 ? s : -s));
  }
}

TEST_F(ColliderEntityTest, OneUnitTriggerBoxPerPlantAtItsCentre) {
  auto* colliders = Engine::GameObject::Create("Mesh (Foliage)")->AddComponent<ColliderEntity>();
  std::vector<Vec3> vertices;
  AddPlant(vertices, {1, 2, 3});
  AddPlant(vertices, {4, 5, 6});
  colliders->Generate(vertices);
  EXPECT_EQ(colliders->length, 32);
  ASSERT_EQ(colliders->colliders.size(), 2u);
  EXPECT_EQ(colliders->colliders[0].center, Vec3(1, 2, 3));
  EXPECT_EQ(colliders->colliders[1].center, Vec3(4, 5, 6));
  EXPECT_EQ(colliders->colliders[1].GetSize(), Vec3(1, 1, 1));

  // The same count keeps the boxes, even where the plants moved.
  std::vector<Vec3> moved;
  AddPlant(moved, {9, 9, 9});
  AddPlant(moved, {8, 8, 8});
  colliders->Generate(moved);
  EXPECT_EQ(colliders->colliders[0].center, Vec3(1, 2, 3));

  // A new count rebuilds them; none for no plants.
  AddPlant(moved, {7, 7, 7});
  colliders->Generate(moved);
  ASSERT_EQ(colliders->colliders.size(), 3u);
  EXPECT_EQ(colliders->colliders[2].center, Vec3(7, 7, 7));
  colliders->Generate({});
  EXPECT_EQ(colliders->length, 0);
  EXPECT_TRUE(colliders->colliders.empty());
}

}  // namespace
}  // namespace Qub
