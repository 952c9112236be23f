/*
 * Checks the stage picked for a progress value, clamped at both ends: 0.5 of 10 stages is 0.5 * 9
 * = 4.5, which gives 4.
 */
#include <gtest/gtest.h>

#include "game/blocks/CrackEntity.h"

namespace Qub {
namespace {

TEST(CrackEntityTest, StagesRoundToTheNearestWithHalvesToEven) {
  const struct {
    float progress;
    int count, stage;
  } cases[] = {{0, 10, 0}, {0.5f, 10, 4}, {0.55f, 10, 5}, {1, 10, 9}, {1.5f, 10, 9}, {-1, 10, 0}, {0.5f, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CrackEntity::StageOf(c.progress, c.count), c.stage) << c.progress << " of " << c.count;
}

}  // namespace
}  // namespace Qub
