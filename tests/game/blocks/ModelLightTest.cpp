#include <gtest/gtest.h>

#include "game/blocks/LightTextureCreator.h"
#include "game/blocks/ModelLight.h"

namespace {

using namespace Qub;

float Brightness(const Engine::Color& c) { return (c.r + c.g + c.b) / 3; }

// A model takes the light its cell shows on the chunk faces: full at noon in the open, the
// moon's at night in the open, its torch's in a cave, and never quite black.
TEST(ModelLightTest, ModelsAreLitAsTheFacesOfTheirCell) {
  LightTextureCreator::CreateLightTexture();
  const float noon = Brightness(ModelLight::ColorOf(15, 15, true));
  const float moonlit = Brightness(ModelLight::ColorOf(4, 4, true));
  const float caveAtNight = Brightness(ModelLight::ColorOf(0, 4, false));
  const float torchInCave = Brightness(ModelLight::ColorOf(12, 4, false));
  EXPECT_GT(noon, 0.9f);
  EXPECT_GT(noon, moonlit);
  EXPECT_GT(moonlit, Brightness(ModelLight::ColorOf(4, 4, false))) << "the moon lights only the open";
  EXPECT_GT(torchInCave, 2 * caveAtNight);
  EXPECT_GT(caveAtNight, 0.0f);
  // Under a roof by day the sky's share is what reached the cell.
  EXPECT_EQ(ModelLight::ColorOf(7, 15, false), ModelLight::ColorOf(7, 15, true));
}

}  // namespace
