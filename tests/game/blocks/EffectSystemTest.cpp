/*
 * Follows block-break particles from atlas coordinates to drawn quads: first the plain mapping to
 * a start frame, then a burst that goes through the particle store into the instance batches,
 * where each quad's UV rectangle is compared with its tile. Scene, particles and batches are
 * global state, so the burst test clears them before use and again at the end.
 */
#include <gtest/gtest.h>

#include "engine/anim/Particles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/InstanceBatches.h"
#include "game/blocks/EffectSystem.h"

namespace {

using namespace Qub;

TEST(EffectSystemTest, TheStartFrameIsTheTilesIndexAmongTheAtlasTiles) {
  struct Case {
    std::vector<std::int32_t> uv;
    float frame;
  };
  // The frame is (row * 28 + column) / 784 in a 28 by 28 atlas: {2, 2} gives 2 * 28 + 2 = 58.
  for (const Case& c : {Case{{0, 0}, 0}, Case{{3, 0}, 3.0f / 784}, Case{{2, 2}, 58.0f / 784}, Case{{27, 27}, 783.0f / 784}})
    EXPECT_FLOAT_EQ(EffectSystem::StartFrame(c.uv), c.frame);
}

// A dig's burst shows bits of the block's own tile; an absent tile throws nothing.
TEST(EffectSystemTest, ABreakBurstShowsItsTileAndNoTileThrowsNothing) {
  Engine::SceneManager::Reset();
  Engine::Particles::Clear();
  auto* effects = Engine::SceneManager::GetActiveScene().CreateGameObject("Effects")->AddComponent<EffectSystem>();
  effects->PlayBlockBreakEffect({0, 0, 0}, {});
  effects->PlayBlockBreakEffect({0, 0, 0}, {4});
  EXPECT_EQ(Engine::Particles::LiveCount(), 0);
  effects->PlayBlockBreakEffect({0, 0, 0}, {3, 2});
  ASSERT_GT(Engine::Particles::LiveCount(), 0);
  Engine::InstanceBatches::Clear();
  Engine::Particles::DrawAll();
  std::vector<Engine::DrawItem> items;
  Engine::InstanceBatches::Collect(~0u, items);
  ASSERT_EQ(items.size(), 1u);
  const float t = 1.0f / 28;
  for (const Engine::InstanceData& bit : items[0].instances) {
    // Inside tile [3, 2]: columns from the left, rows from the top of the atlas.
    EXPECT_GE(bit.uvRect.x, 3 * t - 1e-6f);
    EXPECT_LE(bit.uvRect.x + bit.uvRect.z, 4 * t + 1e-6f);
    // Rows count downwards while v runs upwards, so row 2 spans 1 - 3/28 to 1 - 2/28.
    EXPECT_GE(bit.uvRect.y, 1 - 3 * t - 1e-6f);
    EXPECT_LE(bit.uvRect.y + bit.uvRect.w, 1 - 2 * t + 1e-6f);
  }
  Engine::InstanceBatches::Clear();
  Engine::Particles::Clear();
  Engine::SceneManager::Reset();
}

}  // namespace
