/*
 * Throws bursts into the particle pool, steps or draws them, and checks how many live and what
 * reaches InstanceBatches. Pool and batches are shared by the tests, so the fixture empties them.
 */
#include <gtest/gtest.h>

#include "engine/anim/Particles.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Material.h"

namespace {

using namespace Engine;

class ParticlesTest : public ::testing::Test {
protected:
  void SetUp() override { Particles::Clear(); }
  void TearDown() override {
    Particles::Clear();
    InstanceBatches::Clear();
  }
};

TEST_F(ParticlesTest, ABurstLivesItsSpanFallsAndIsGone) {
  ParticleBurst burst;
  burst.count = 20;
  burst.minLife = 0.5f;
  burst.maxLife = 1.0f;
  burst.material = std::make_shared<Material>();
  Particles::Burst(burst, {0, 10, 0}, 7);
  EXPECT_EQ(Particles::LiveCount(), 20);
  // At 0.45 s even the shortest life of 0.5 s is still running; the next step reaches 1.05 s, past
  // the longest of 1 s.
  Particles::Update(0.45f);
  EXPECT_EQ(Particles::LiveCount(), 20);
  Particles::Update(0.6f);
  EXPECT_EQ(Particles::LiveCount(), 0);
  ParticleBurst none = burst;
  none.material = nullptr;
  Particles::Burst(none, {0, 0, 0}, 1);
  EXPECT_EQ(Particles::LiveCount(), 0) << "a burst with nothing to draw with throws nothing";
}

TEST_F(ParticlesTest, AFullPoolTakesOverTheOldestAndOneMaterialIsOneBatch) {
  ParticleBurst burst;
  // The first burst leaves 10 places free, so the second has to replace older particles for the
  // rest of its own.
  burst.count = Particles::Capacity - 10;
  burst.material = std::make_shared<Material>();
  burst.uvRect = {0.5f, 0.25f, 0.25f, 0.25f};
  Particles::Burst(burst, {0, 0, 0}, 1);
  Particles::Burst(burst, {0, 0, 0}, 2);
  EXPECT_EQ(Particles::LiveCount(), Particles::Capacity);
  InstanceBatches::Clear();
  Particles::DrawAll();
  std::vector<DrawItem> items;
  InstanceBatches::Collect(~0u, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].instances.size(), static_cast<std::size_t>(Particles::Capacity));
  for (const InstanceData& copy : items[0].instances) {
    // A quarter of the burst's rectangle, inside it.
    EXPECT_FLOAT_EQ(copy.uvRect.z, 0.0625f);
    // The rectangle runs from 0.5 to 0.75 across and from 0.25 to 0.5 down its other axis; a
    // quarter of its 0.25 width is 0.0625.
    EXPECT_GE(copy.uvRect.x, 0.5f);
    EXPECT_LE(copy.uvRect.x + copy.uvRect.z, 0.75f + 1e-6f);
    EXPECT_GE(copy.uvRect.y, 0.25f);
    EXPECT_LE(copy.uvRect.y + copy.uvRect.w, 0.5f + 1e-6f);
  }
}

}  // namespace
