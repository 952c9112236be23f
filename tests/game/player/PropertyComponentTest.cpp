#include "game/player/PropertyComponent.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameTestSupport.h"
#include "game/player/MotionComponent.h"

namespace Qub {
namespace {

// Counts what the properties tell the motion.
class CountingMotion : public MotionComponent {
public:
  int hits = 0;
  int deaths = 0;
  void OnHit() override { ++hits; }
  void Dead() override { ++deaths; }
};

class PropertyComponentTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Engine::GameObject* object = Engine::SceneManager::GetActiveScene().CreateGameObject("Creature");
    motion = object->AddComponent<CountingMotion>();
    property = object->AddComponent<PropertyComponent>();
  }

  // Runs frames, breathing after each as the water check does, until done holds (at most a
  // minute); returns the game time then.
  double BreatheUntil(int value, const std::function<bool()>& done) {
    RunUntil([&] {
      property->ApplyOxygen(value);
      return done();
    }, 60 * 60);
    EXPECT_TRUE(done());
    return Engine::Time::time();
  }

  CountingMotion* motion = nullptr;
  PropertyComponent* property = nullptr;
};

TEST(PropertyDamageTest, ArmourScalesDamageInSinglePrecisionAndRoundsToNearest) {
  const struct {
    int value, armour, expected;
  } cases[] = {
      {-1, 0, -1},  {-1, 20, 0},    {-5, 10, -3}, {-1, 12, -1}, {-1, 13, 0},
      {-5, 15, -2}, {-20, 20, -4}, {-3, 5, -2},  {-7, 3, -6},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PropertyComponent::ScaleDamage(c.value, c.armour), c.expected)
        << c.value << " against armour " << c.armour;
}

TEST_F(PropertyComponentTest, DamageCountsHitsAndTellsTheMotion) {
  property->ApplyArm(0);
  property->ApplyHealth(-1);
  EXPECT_EQ(property->health.Value(), 19);
  EXPECT_EQ(property->beenAtkTimes.Value(), 1);
  EXPECT_EQ(motion->hits, 1);

  // Full armour takes the whole point away, but the hit still counts and still lands.
  property->ApplyArm(20);
  property->ApplyHealth(-1);
  EXPECT_EQ(property->health.Value(), 19);
  EXPECT_EQ(property->beenAtkTimes.Value(), 2);
  EXPECT_EQ(motion->hits, 2);

  property->ApplyArm(10);
  property->ApplyHealth(-5);
  EXPECT_EQ(property->health.Value(), 16);

  property->ApplyArm(0);
  property->ApplyHealth(-40);
  EXPECT_TRUE(property->Dead());
  EXPECT_EQ(motion->deaths, 1);
  EXPECT_EQ(motion->hits, 3);
  property->ApplyHealth(-1);  // a dead body dies again
  EXPECT_EQ(motion->deaths, 2);

  // Healing a dead body brings it back without a hit or a death, and counts no hit.
  property->ApplyHealth(+1);
  EXPECT_EQ(property->health.Value(), 1);
  EXPECT_FALSE(property->Dead());
  EXPECT_EQ(motion->deaths, 2);
  EXPECT_EQ(motion->hits, 3);
  EXPECT_EQ(property->beenAtkTimes.Value(), 5);
}

TEST_F(PropertyComponentTest, UnderWaterOxygenGoesEvery2Point7SecondsThenHealth) {
  property->ApplyArm(0);
  property->ResetTime();
  const double start = Engine::Time::time();
  const double first = BreatheUntil(-1, [&] { return property->oxygen.Value() == 9; });
  EXPECT_NEAR(first - start, 2.7, 0.02);
  const double almost = BreatheUntil(-1, [&] { return property->oxygen.Value() == 1; });
  EXPECT_NEAR(almost - first, 8 * 2.7, 0.15);
  EXPECT_EQ(property->health.Value(), 20);
  // The last point of oxygen costs the first point of health, and then every 2.7 s another.
  const double empty = BreatheUntil(-1, [&] { return property->oxygen.Value() == 0; });
  EXPECT_NEAR(empty - almost, 2.7, 0.02);
  EXPECT_EQ(property->health.Value(), 19);
  const double hurt = BreatheUntil(-1, [&] { return property->health.Value() == 18; });
  EXPECT_NEAR(hurt - empty, 2.7, 0.02);
  EXPECT_EQ(property->hungry.Value(), 20);  // drowning leaves no quiet time to regenerate
}

TEST_F(PropertyComponentTest, OutOfWaterOxygenReturnsBeforeHealthRegenerates) {
  property->oxygen.SetValue(5);
  property->health.SetValue(15);
  property->ResetTime();
  const double start = Engine::Time::time();
  const double first = BreatheUntil(+1, [&] { return property->oxygen.Value() == 6; });
  EXPECT_NEAR(first - start, 1.5, 0.02);
  const double full = BreatheUntil(+1, [&] { return property->oxygen.IsMax(); });
  EXPECT_NEAR(full - first, 4 * 1.5, 0.1);
  EXPECT_EQ(property->health.Value(), 15);  // each breath reset the quiet time
  const double healed = BreatheUntil(+1, [&] { return property->health.Value() == 16; });
  EXPECT_NEAR(healed - full, 3.0, 0.02);
  EXPECT_EQ(property->hungry.Value(), 19);
}

TEST_F(PropertyComponentTest, RegenerationSpendsHungerAndStopsWhenStarvingOrFull) {
  property->health.SetValue(17);
  property->hungry.SetValue(2);
  property->ResetTime();
  RunFrames(60 * 3 + 5);
  EXPECT_EQ(property->health.Value(), 18);
  EXPECT_EQ(property->hungry.Value(), 1);
  RunFrames(60 * 3 + 5);
  EXPECT_EQ(property->health.Value(), 19);
  EXPECT_EQ(property->hungry.Value(), 0);
  RunFrames(60 * 10);
  EXPECT_EQ(property->health.Value(), 19);  // starving

  property->hungry.SetValue(20);
  RunFrames(60 * 10);
  EXPECT_EQ(property->health.Value(), 20);
  EXPECT_EQ(property->hungry.Value(), 19);  // full health stops it
}

}  // namespace
}  // namespace Qub
