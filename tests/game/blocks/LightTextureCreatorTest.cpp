/*
 * Pins the numbers of the brightness curve and of the 256-entry colour table. The settings are
 * static and take effect only when a table is built, so each test sets them first, builds, then
 * reads.
 */
#include <gtest/gtest.h>

#include "game/blocks/LightTextureCreator.h"

namespace Qub {
namespace {

class LightTextureCreatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    LightTextureCreator::gamma = 0;
    LightTextureCreator::skyLightMultiplier = 0.75f;
    LightTextureCreator::blockLightMultiplier = 1.5f;
  }
  // Keeps a gamma of 1 from reaching later tests; the tables themselves are not rebuilt here.
  void TearDown() override { SetUp(); }
};

TEST_F(LightTextureCreatorTest, BrightnessTable) {
  LightTextureCreator::GenerateLightBrightnessTable();
  EXPECT_FLOAT_EQ(LightTextureCreator::lightBrightnessTable[0], 0);
  EXPECT_NEAR(LightTextureCreator::lightBrightnessTable[7], 0.1795f, 1e-4f);
  EXPECT_FLOAT_EQ(LightTextureCreator::lightBrightnessTable[15], 1);
}

TEST_F(LightTextureCreatorTest, StartEntriesOfTheColourTable) {
  // An entry's index is sky * 16 + block, so 240 is full sky without block light and 15 is the
  // reverse. Red, green and blue run from 0 to 1, while w is 255.
  LightTextureCreator::CreateLightTexture();
  const struct {
    int entry;
    Engine::Vec4 colour;
  } cases[] = {{0, {0.0588f, 0.0588f, 0.0588f, 255}},
               {240, {0.6377f, 0.6377f, 0.75f, 255}},
               {15, {0.99f, 0.99f, 0.99f, 255}},
               {255, {0.99f, 0.99f, 0.99f, 255}}};
  for (const auto& c : cases) {
    const Engine::Vec4 actual = LightTextureCreator::lightColors[c.entry];
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], c.colour[i], 5e-5f) << c.entry << "[" << i << "]";
  }
  for (const Engine::Vec4& colour : LightTextureCreator::lightColors) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(colour[i], 0);
      EXPECT_LE(colour[i], 1);
    }
    EXPECT_EQ(colour.w, 255);
  }
}

TEST_F(LightTextureCreatorTest, SettingsAreReadWhenTheTableIsBuilt) {
  LightTextureCreator::CreateLightTexture();
  // Sky 8 with block 3, entry 131, is a mid tone; a colour of 0.99 could not rise by the 0.05
  // asked for below.
  const Engine::Vec4 plain = LightTextureCreator::lightColors[8 * 16 + 3];
  LightTextureCreator::gamma = 1;
  LightTextureCreator::CreateLightTexture();
  const Engine::Vec4 bright = LightTextureCreator::lightColors[8 * 16 + 3];
  // The gamma curve 1 - (1 - c)^4 lifts every mid colour.
  for (int i = 0; i < 3; ++i) EXPECT_GT(bright[i], plain[i] + 0.05f);
  // 1 - (1 - 0.5)^4 = 1 - 0.0625 = 0.9375.
  EXPECT_FLOAT_EQ(LightTextureCreator::modifyVector(0.5f), 0.9375f);
  EXPECT_EQ(LightTextureCreator::WeirdLerp({0, 0, 1}, {1, 1, 1}, 0.25f), Engine::Vec3(0.25f, 0.25f, 1));
}

}  // namespace
}  // namespace Qub
