// Random standing places in a small made-up world: stood on the ground from above and from
// inside a hill, never in water, and nothing where the column has no floor or no top.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/math/Random.h"
#include "game/blocks/Block.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/ShippedTables.h"
#include "game/tables/Utility.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

constexpr int kHeight = 128;

// The real blocks: transparency comes from their classes and rows.
class WorldRandomPositionTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Testing::LoadShippedTables();
    tables = Testing::FillBlockRegistryFromTables();
  }
  static void TearDownTestSuite() {
    Block::ClearRegistry();
    tables.reset();
  }
  static inline std::unique_ptr<LoadedBlockTables> tables;
};

// A world of columns: solid up to ground(x, z), water above it up to water(x, z), air above.
Utility::BlockAt Columns(std::function<int(int, int)> ground, std::function<int(int, int)> water) {
  return [ground, water](Int3 c) {
    if (c.y <= ground(c.x, c.z)) return static_cast<const Block*>(Block::Create(Block::Stone));
    if (c.y <= water(c.x, c.z)) return static_cast<const Block*>(Block::Create(Block::Water));
    return static_cast<const Block*>(Block::Create(Block::Air));
  };
}

TEST_F(WorldRandomPositionTest, StandsOnTheGroundFromAboveAndFromInsideAHill) {
  const auto world = Columns([](int, int) { return 40; }, [](int, int) { return -1; });
  Engine::Random random(3);
  for (const float height : {90.0f, 20.0f}) {
    for (int i = 0; i < 20; ++i) {
      const auto place = Utility::GetWorldRandomPosition(Vec3(0.5f, height, 0.5f), 2, 6, false, random, world, kHeight);
      ASSERT_TRUE(place.has_value()) << height;
      EXPECT_EQ(place->y, 41) << "the first open cell over the ground, from " << height;
      const float flat = std::hypot(place->x - 0.5f, place->z - 0.5f);
      EXPECT_LT(flat, 6.0f);
    }
  }
}

TEST_F(WorldRandomPositionTest, NeverInWaterUnlessAllowed) {
  // Water over the ground west of x = 0, dry land east of it.
  const auto world = Columns([](int x, int) { return x < 0 ? 30 : 40; }, [](int x, int) { return x < 0 ? 45 : -1; });
  Engine::Random random(5);
  int dry = 0, wet = 0;
  for (int i = 0; i < 200; ++i) {
    const auto place = Utility::GetWorldRandomPosition(Vec3(0, 80, 0), 2, 10, false, random, world, kHeight);
    if (!place) continue;
    ++dry;
    EXPECT_GE(std::floor(place->x), 0) << "a place in the lake";
  }
  for (int i = 0; i < 200; ++i) {
    const auto place = Utility::GetWorldRandomPosition(Vec3(0, 80, 0), 2, 10, true, random, world, kHeight);
    if (place && place->x < 0) ++wet;
  }
  EXPECT_GT(dry, 150) << "ten tries find land for nearly every search";
  EXPECT_GT(wet, 0);
}

TEST_F(WorldRandomPositionTest, NothingOverAHoleThroughTheFloorOrInsideAColumnSolidToTheTop) {
  Engine::Random random(7);
  const auto hole = Columns([](int, int) { return -1; }, [](int, int) { return -1; });
  EXPECT_FALSE(Utility::GetWorldRandomPosition(Vec3(0, 60, 0), 2, 6, false, random, hole, kHeight).has_value());
  const auto solid = Columns([](int, int) { return kHeight + 10; }, [](int, int) { return -1; });
  EXPECT_FALSE(Utility::GetWorldRandomPosition(Vec3(0, 60, 0), 2, 6, false, random, solid, kHeight).has_value());
}

}  // namespace
}  // namespace Qub
