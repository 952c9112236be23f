/*
 * Draws one mesh several times through a single draw item and checks the picture and the counts it
 * returns. The item carries a list of copies, each with its own matrix and tint; RenderView leaves
 * out copies outside the view and draws the others together. A plain item is drawn next into the
 * same target, to show that the per-copy data does not leak into later draws.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

#include "engine/render/InstanceData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TestScene.h"

namespace {

using namespace Engine;

TEST(InstancedDrawTest, OneItemDrawsEveryCopyWithItsOwnPlacementAndTint) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  // Render settings and shader globals are shared by the whole process; values left by another
  // test could shift the exact colours compared below.
  RenderSettings::Reset();
  ShaderGlobals::Clear();
  RenderTexture target(64, 64);
  auto quad = EngineTest::MakeQuad(-1, -1, 1, 1);
  Material material(Shader::Find("Qub/Model"));
  const std::vector<InstanceData> copies = {
      {glm::translate(Mat4(1), Vec3(-3, 0, 0)), Color(1, 0, 0, 1), {0, 0, 1, 1}},
      {glm::translate(Mat4(1), Vec3(3, 0, 0)), Color(0, 1, 0, 1), {0, 0, 1, 1}},
      {glm::translate(Mat4(1), Vec3(60, 0, 0)), Color(0, 0, 1, 1), {0, 0, 1, 1}},
  };
  // The item holds plain pointers to the mesh and the material, so both must outlive the draw. Its
  // own matrix is the identity, so the positions come from the copies alone.
  const std::vector<DrawItem> items = {DrawItem(quad.get(), 0, &material, Mat4(1), copies)};
  const RenderStats stats = Renderer::RenderView(EngineTest::FrontView(), CameraClearFlags::SolidColor,
                                                 Color(0, 0, 0, 1), &target, items);
  // drawn counts draw calls while culled counts copies: three copies give 1 and 1, with the one at
  // x = 60 left out.
  EXPECT_EQ(stats.drawn, 1) << "one draw for every copy";
  EXPECT_EQ(stats.culled, 1) << "the copy outside the view is left out";
  Texture2D picture(1, 1);
  ASSERT_TRUE(picture.ReadPixels(&target));
  // x = -3 and +3 of the [-5, 5] view: pixels 13 and 51; the middle stays clear.
  EXPECT_EQ(picture.GetPixel(13, 32), Color32(255, 0, 0, 255));
  EXPECT_EQ(picture.GetPixel(51, 32), Color32(0, 255, 0, 255));
  EXPECT_EQ(picture.GetPixel(32, 32), Color32(0, 0, 0, 255));

  // A plain draw afterwards is not fed the copies' streams.
  Material plain(Shader::Find("Qub/Unlit"));
  // White differs from each copy's tint, and the quad now covers only x from -1 to 1. A leftover
  // matrix or tint would therefore show at pixel 32 or pixel 13.
  plain.SetColor(Color(1, 1, 1, 1));
  Renderer::RenderView(EngineTest::FrontView(), CameraClearFlags::SolidColor, Color(0, 0, 0, 1), &target,
                       std::vector<DrawItem>{DrawItem(quad.get(), 0, &plain, Mat4(1))});
  ASSERT_TRUE(picture.ReadPixels(&target));
  EXPECT_EQ(picture.GetPixel(32, 32), Color32(255, 255, 255, 255));
  EXPECT_EQ(picture.GetPixel(13, 32), Color32(0, 0, 0, 255));
}

}  // namespace
