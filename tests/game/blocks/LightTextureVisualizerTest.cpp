/*
 * Calls the preview component's OnValidate by hand and follows its settings into the static
 * LightTextureCreator, whose rebuilt table is painted into a 16 by 16 texture. The tests read back
 * both the pixels and the table. Settings and table outlive the preview object, so the fixture
 * restores them.
 */
#include "game/blocks/LightTextureVisualizer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/blocks/LightTextureCreator.h"
#include "game/GameTestSupport.h"

namespace Qub {
namespace {

using Engine::Color32;

class LightTextureVisualizerTest : public Testing::GameTest {
protected:
  void TearDown() override {
    LightTextureCreator::gamma = 0;
    LightTextureCreator::skyLightMultiplier = 0.75f;
    LightTextureCreator::blockLightMultiplier = 1.5f;
    // Resetting the settings alone would leave the old colours in the table, so it is rebuilt
    // after them.
    LightTextureCreator::CreateLightTexture();
    GameTest::TearDown();
  }
};

// Pixel (b, s) is the colour of block level b under sky level s, in bytes.
TEST_F(LightTextureVisualizerTest, FirstChangeMakesAndFillsThePreviewShownByTheMaterial) {
  Engine::GameObject* object = Engine::GameObject::Create("LightPreview");
  auto* renderer = object->AddComponent<Engine::MeshRenderer>();
  // The material has to be in place before OnValidate, which sets the texture on it.
  renderer->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
  auto* preview = object->AddComponent<LightTextureVisualizer>();

  preview->OnValidate();
  const auto texture = preview->lightTexture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->GetWidth(), 16);
  EXPECT_EQ(texture->GetHeight(), 16);
  EXPECT_EQ(texture->GetFilterMode(), Engine::FilterMode::Point);
  EXPECT_EQ(texture->GetWrapMode(), Engine::WrapMode::Clamp);
  EXPECT_EQ(renderer->GetSharedMaterial()->GetMainTexture(), texture);
  // Bytes are the table's fractions times 255, rounded to the nearest: 0.6377 * 255 = 162.6 gives
  // 163, and 0.75 * 255 = 191.25 gives 191.
  const struct {
    int block, sky;
    Color32 colour;
  } cases[] = {{0, 0, {15, 15, 15, 255}},
               {0, 15, {163, 163, 191, 255}},
               {15, 0, {252, 252, 252, 255}},
               {15, 15, {252, 252, 252, 255}}};
  for (const auto& c : cases) {
    const Color32 p = texture->GetPixel(c.block, c.sky);
    EXPECT_EQ(p, c.colour) << "block " << c.block << " sky " << c.sky << ": " << int(p.r) << ","
                           << int(p.g) << "," << int(p.b) << "," << int(p.a);
  }
}

// Later changes reuse the texture and reach the creator's table, which the shaders read.
TEST_F(LightTextureVisualizerTest, SettingsChangeTheCreatorsTable) {
  auto* preview = Engine::GameObject::Create("LightPreview")->AddComponent<LightTextureVisualizer>();
  preview->OnValidate();
  const auto texture = preview->lightTexture;
  preview->skyLightMultiplier = 0;
  // The new multiplier sits only in the component's own field until this call passes it on.
  preview->OnValidate();
  EXPECT_EQ(preview->lightTexture, texture);
  EXPECT_EQ(LightTextureCreator::skyLightMultiplier, 0);
  // Without sky light, full sky looks like no light at all.
  EXPECT_EQ(texture->GetPixel(0, 15), Color32(15, 15, 15, 255));
  // Entry 240 is full sky without block light; a multiplier of 0 takes it from 0.6377 down to the
  // 0.0588 of entry 0.
  EXPECT_NEAR(LightTextureCreator::lightColors[240].x, 0.0588f, 5e-5f);
}

}  // namespace
}  // namespace Qub
