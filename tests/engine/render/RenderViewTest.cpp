/*
 * Renders quads and skies with the OpenGL renderer into a small render texture, reads the pixels
 * back and compares chosen ones with colours worked out by hand. In the fixture tests, Draw
 * carries a list of items through Renderer::RenderView to a CPU picture and keeps the returned
 * statistics for later checks. Fog, sky and shader globals live in static state outside the
 * fixture, so it is reset on both sides of a test. The last test stands apart: it opens no window
 * and makes the same kinds of call against the null renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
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
using EngineTest::FrontView;
using EngineTest::MakeQuad;

// Side of the square target in pixels. At z = 0 the front view spans 10 units, so x maps to pixel
// (x + 5) / 10 * 64; the sample points below follow from this.
constexpr int kSize = 64;

// GoogleTest builds a new fixture for each test, so each one starts with its own window, GL
// context and render texture.
class RenderViewTest : public ::testing::Test {
protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test draws without a context.
  // The resets come first in a test because settings changed elsewhere in the process would alter
  // the expected colours.
  void SetUp() override {
    ASSERT_TRUE(context.Ready());
    RenderSettings::Reset();
    ShaderGlobals::Clear();
  }
  // Runs before the fixture's members are destroyed, so the context still exists while settings
  // and globals let go of what they hold.
  void TearDown() override {
    RenderSettings::Reset();
    ShaderGlobals::Clear();
  }

  // Draws the items on black into the target and reads the picture back.
  std::unique_ptr<Texture2D> Draw(std::vector<DrawItem> items, CameraView view = FrontView(),
                 CameraClearFlags clear = CameraClearFlags::SolidColor,
                 Color background = Color(0, 0, 0, 1)) {
    // DrawItem holds raw pointers to mesh and material, so callers keep both alive until this call
    // returns. The statistics are stored because Draw itself returns the picture.
    lastStats = Renderer::RenderView(view, clear, background, &target, items);
    // The 1 x 1 size is only a start: ReadPixels resizes the picture to match its source.
    auto picture = std::make_unique<Texture2D>(1, 1);
    // EXPECT is used since the ASSERT macros need a function returning void.
    EXPECT_TRUE(picture->ReadPixels(&target));
    return picture;
  }

  // Materials made here start out opaque; a test that wants blending or cutout sets the render
  // mode afterwards, as an alpha below 1 in the colour does not choose it.
  static std::shared_ptr<Material> Unlit(Color color) {
    auto material = std::make_shared<Material>(Shader::Find("Qub/Unlit"));
    material->SetColor(color);
    return material;
  }

  // Must stay the first member: members are destroyed in reverse order, so the render texture goes
  // before the renderer shuts down and the window closes.
  EngineTest::OffscreenContext context;
  RenderTexture target{kSize, kSize};
  RenderStats lastStats;
};

void ExpectColor(Color32 actual, Color32 expected, int tolerance = 2) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// A blue background under a red quad tells drawn pixels from cleared ones, and the samples near
// the left edge also check the projection.
TEST_F(RenderViewTest, DrawsIntoARenderTextureAndReadsItBack) {
  auto quad = MakeQuad(-2, -2, 2, 2);
  auto red = Unlit(Color(1, 0, 0));
  auto picture =
      Draw({{quad.get(), 0, red.get(), Mat4(1)}}, FrontView(), CameraClearFlags::SolidColor,
           Color(0, 0, 1, 1));
  EXPECT_EQ(picture->GetWidth(), kSize);
  EXPECT_EQ(picture->GetHeight(), kSize);
  ExpectColor(picture->GetPixel(32, 32), {255, 0, 0});
  ExpectColor(picture->GetPixel(2, 2), {0, 0, 255});
  // The quad spans [-2, 2] of the [-5, 5] view: pixels 19..44.
  ExpectColor(picture->GetPixel(20, 32), {255, 0, 0});
  // The left edge x = -2 falls at (-2 + 5) / 10 * 64 = 19.2, so pixel 16 is still background while
  // pixel 20 is covered.
  ExpectColor(picture->GetPixel(16, 32), {0, 0, 255});
  EXPECT_EQ(lastStats.drawn, 1);
  // Drawing uploads the mesh, and just the streams it has: MakeQuad supplies positions and the
  // first UV set, with no normals or colours.
  EXPECT_EQ(quad->GetUploadedStreams(), unsigned(kStreamPosition | kStreamUV0));
}

// The texture is drawn first so that it was the latest target when Clear runs. If Clear acted on
// whatever was last drawn to, the red texture would turn green.
TEST_F(RenderViewTest, ClearingTheScreenLeavesRenderTexturesAlone) {
  auto quad = MakeQuad(-5, -5, 5, 5);
  auto red = Unlit(Color(1, 0, 0));
  Draw({{quad.get(), 0, red.get(), Mat4(1)}});
  Renderer::Clear(Color(0, 1, 0));
  Texture2D screen(1, 1), texture(1, 1);
  // A null source reads the screen instead of a render texture.
  ASSERT_TRUE(screen.ReadPixels(nullptr));
  ASSERT_TRUE(texture.ReadPixels(&target));
  EXPECT_EQ(screen.GetPixel(10, 10), Color32(0, 255, 0, 255));
  EXPECT_EQ(texture.GetPixel(10, 10), Color32(255, 0, 0, 255));
}

// The two quads differ in winding and position but share one material, so a black right half can
// come only from culling.
TEST_F(RenderViewTest, BackFacesAreCulledUnlessTheMaterialIsTwoSided) {
  auto front = MakeQuad(-4, -2, -1, 2, /*clockwise=*/true);
  auto back = MakeQuad(1, -2, 4, 2, /*clockwise=*/false);
  auto green = Unlit(Color(0, 1, 0));
  auto picture = Draw({{front.get(), 0, green.get(), Mat4(1)}, {back.get(), 0, green.get(), Mat4(1)}});
  ExpectColor(picture->GetPixel(16, 32), {0, 255, 0});
  ExpectColor(picture->GetPixel(48, 32), {0, 0, 0});

  // Both items point to this material, so the change applies to the next draw without rebuilding
  // the list.
  green->SetCullMode(CullMode::Off);
  picture = Draw({{front.get(), 0, green.get(), Mat4(1)}, {back.get(), 0, green.get(), Mat4(1)}});
  ExpectColor(picture->GetPixel(48, 32), {0, 255, 0});
}

// Two quads share one vertex list, each with its own triangle list. The first covers pixels 6 to
// 25 and the second 38 to 57, leaving the centre pixel black.
TEST_F(RenderViewTest, EachSubMeshDrawsWithItsOwnMaterial) {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> left, right;
  EngineTest::AddQuad(vertices, uvs, left, -4, -2, -1, 2);
  EngineTest::AddQuad(vertices, uvs, right, 1, -2, 4, 2);
  Mesh mesh("two parts");
  mesh.SetVertices(vertices);
  mesh.SetSubMeshCount(2);
  mesh.SetTriangles(left, 0);
  mesh.SetTriangles(right, 1);
  EXPECT_EQ(mesh.GetTriangles(1), right);
  auto red = Unlit(Color(1, 0, 0));
  auto green = Unlit(Color(0, 1, 0));
  auto picture = Draw({{&mesh, 0, red.get(), Mat4(1)}, {&mesh, 1, green.get(), Mat4(1)}});
  ExpectColor(picture->GetPixel(16, 32), {255, 0, 0});
  ExpectColor(picture->GetPixel(48, 32), {0, 255, 0});
  ExpectColor(picture->GetPixel(32, 32), {0, 0, 0});
  // AddQuad also filled uvs, but they were never given to the mesh, so positions are the only
  // stream uploaded.
  EXPECT_EQ(mesh.GetUploadedStreams(), unsigned(kStreamPosition));
}

// Each case turns one vertex stream into a colour and reads the centre pixel. The full mesh shows
// that the data arrives, the bare one what the shader reads when a stream is absent.
TEST_F(RenderViewTest, VertexStreamsReachTheShaderAndAbsentOnesReadDefaults) {
  // Shows one stream as the colour, chosen by "_Show"; a global tints it, proving globals
  // reach shaders written by the game.
  auto shader = Shader::Create("Test/Streams", R"(
out vec4 v_Value;
uniform float _Show;
void main() {
  if (_Show < 0.5) v_Value = a_Color;
  else if (_Show < 1.5) v_Value = vec4(a_UV1, 0.0, 1.0);
  else if (_Show < 2.5) v_Value = vec4(a_UV2, 1.0);
  else v_Value = vec4(a_Normal, 1.0);
  gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0);
})",
                               R"(
in vec4 v_Value;
uniform vec4 _TestTint;
void main() { FragColor = v_Value * _TestTint; })");
  // White leaves the stream values unchanged, so the table below can list them directly.
  ShaderGlobals::SetColor("_TestTint", Color(1, 1, 1, 1));

  auto full = MakeQuad(-2, -2, 2, 2);
  full->SetColors(std::vector<Color>(4, Color(1, 0.5f, 0, 1)));
  full->SetUV1(std::vector<Vec2>(4, Vec2(0.25f, 0.75f)));
  full->SetUV2(std::vector<Vec3>(4, Vec3(0.2f, 0.4f, 0.6f)));
  full->SetNormals(std::vector<Vec3>(4, Vec3(0, 0, 1)));
  auto bare = MakeQuad(-2, -2, 2, 2);

  // Expected colours are the stream values times 255: UV1 of (0.25, 0.75) gives 64 and 191, and
  // UV2 of (0.2, 0.4, 0.6) gives 51, 102 and 153.
  struct Case {
    float show;
    Mesh* mesh;
    Color32 expected;
  } cases[] = {
      {0, full.get(), {255, 128, 0}}, {1, full.get(), {64, 191, 0}},
      {2, full.get(), {51, 102, 153}}, {3, full.get(), {0, 0, 255}},
      {0, bare.get(), {255, 255, 255}},  // no colours: white
      {1, bare.get(), {0, 0, 0}},        // no uv1: zero
      {3, bare.get(), {0, 255, 0}},      // no normals: up
  };
  for (const Case& c : cases) {
    Material material(shader);
    material.SetFloat("_Show", c.show);
    auto picture = Draw({{c.mesh, 0, &material, Mat4(1)}});
    // ExpectColor reports failures at its own lines, so the trace is needed to tell which case
    // failed.
    SCOPED_TRACE("show " + std::to_string(c.show));
    ExpectColor(picture->GetPixel(32, 32), c.expected);
  }
  // Checked after the loop because uploading happens on drawing. UV0 is present although this
  // shader never reads it: the upload follows the mesh, not the shader.
  EXPECT_EQ(full->GetUploadedStreams(), unsigned(kStreamPosition | kStreamNormal | kStreamUV0 |
                                                 kStreamUV1 | kStreamUV2 | kStreamColor));
  EXPECT_EQ(bare->GetUploadedStreams(), unsigned(kStreamPosition | kStreamUV0));

  // Changing the global alone must alter the next draw: the blue normal colour 255 is halved to
  // 128.
  ShaderGlobals::SetColor("_TestTint", Color(0.5f, 0.5f, 0.5f, 1));
  Material material(shader);
  material.SetFloat("_Show", 3);
  ExpectColor(Draw({{full.get(), 0, &material, Mat4(1)}})->GetPixel(32, 32), {0, 0, 128});
}

// The shader adds entries 200 and 3, (0, 1, 0, 1) + (0, 0, 0.5, 0), giving (0, 255, 128). The high
// index shows that the array arrives well past its first elements.
TEST_F(RenderViewTest, GlobalVectorArraysReachEveryShader) {
  auto shader = Shader::Create("Test/Array", R"(
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); })",
                               R"(
uniform vec4 lightColors[256];
void main() { FragColor = lightColors[200] + lightColors[3]; })");
  std::vector<Vec4> table(256, Vec4(0));
  table[200] = Vec4(0, 1, 0, 1);
  table[3] = Vec4(0, 0, 0.5f, 0);
  ShaderGlobals::SetVectorArray("lightColors", table);
  Material material(shader);
  auto quad = MakeQuad(-2, -2, 2, 2);
  ExpectColor(Draw({{quad.get(), 0, &material, Mat4(1)}})->GetPixel(32, 32), {0, 255, 128});
}

// Textures met for the first time are uploaded in the middle of binding a material's samplers;
// each must still end up on its own sampler in that very draw.
TEST_F(RenderViewTest, TexturesUploadedDuringTheFirstDrawLandOnTheirOwnSamplers) {
  auto shader = Shader::Create("Test/TwoTextures", R"(
out vec2 v_UV;
void main() {
  v_UV = a_UV0;
  gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0);
})",
                               R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _Second;
void main() { FragColor = vec4(texture(_MainTex, v_UV).r, texture(_Second, v_UV).g, 0.0, 1.0); })");
  // Each texture fills just the channel its own sampler contributes. Swapped samplers would give
  // black, and one texture on both would lose either the 200 or the 100.
  auto first = std::make_shared<Texture2D>(1, 1);
  first->SetPixel(0, 0, Color32(200, 0, 0));
  auto second = std::make_shared<Texture2D>(1, 1);
  second->SetPixel(0, 0, Color32(0, 100, 0));
  Material material(shader);
  material.SetMainTexture(first);
  material.SetTexture("_Second", second);
  auto quad = MakeQuad(-2, -2, 2, 2);
  ExpectColor(Draw({{quad.get(), 0, &material, Mat4(1)}})->GetPixel(32, 32), {200, 100, 0});
}

// Half-transparent layers give different results in each order, so the colour reveals the sorting.
// Green over black is (0, 128, 0), then blue over it gives (0, 64, 128); the opposite order would
// give (0, 128, 64).
TEST_F(RenderViewTest, BlendedItemsAreDrawnBackToFront) {
  auto near = MakeQuad(-3, -3, 3, 3);
  auto far = MakeQuad(-3, -3, 3, 3);
  auto blue = Unlit(Color(0, 0, 1, 0.5f));
  auto green = Unlit(Color(0, 1, 0, 0.5f));
  blue->SetRenderMode(RenderMode::Transparent);
  green->SetRenderMode(RenderMode::Transparent);
  const Mat4 nearAt = glm::translate(Mat4(1), Vec3(0, 0, -1));
  const Mat4 farAt = glm::translate(Mat4(1), Vec3(0, 0, 1));
  // Handed over near first; drawn far first: green, then blue over it.
  auto picture = Draw({{near.get(), 0, blue.get(), nearAt}, {far.get(), 0, green.get(), farAt}});
  ExpectColor(picture->GetPixel(32, 32), {0, 64, 128}, 3);
}

// The wall must be drawn before the glass despite the list order. Its depth then rejects the glass
// at z = 2, which would otherwise tint the wall.
TEST_F(RenderViewTest, OpaqueItemsHideBlendedOnesBehindThem) {
  auto wall = MakeQuad(-3, -3, 3, 3);
  auto glass = MakeQuad(-3, -3, 3, 3);
  auto red = Unlit(Color(1, 0, 0));
  auto blue = Unlit(Color(0, 0, 1, 0.5f));
  blue->SetRenderMode(RenderMode::Transparent);
  const Mat4 behind = glm::translate(Mat4(1), Vec3(0, 0, 2));
  // The blended item comes first in the list and lies behind the wall: it must not show.
  auto picture = Draw({{glass.get(), 0, blue.get(), behind}, {wall.get(), 0, red.get(), Mat4(1)}});
  ExpectColor(picture->GetPixel(32, 32), {255, 0, 0});
}

TEST_F(RenderViewTest, CutoutDropsPixelsUnderTheThreshold) {
  Texture2D stripes(2, 1);
  stripes.SetPixel(0, 0, Color32(255, 255, 255, 255));
  stripes.SetPixel(1, 0, Color32(255, 255, 255, 40));
  // The material wants a shared pointer but the texture is a local, so the deleter does nothing.
  // The texture is declared before the material and therefore outlives it.
  auto texture = std::shared_ptr<Texture2D>(&stripes, [](Texture2D*) {});
  // Point sampling keeps the two texels apart; filtering would blend their alphas across the quad
  // and blur where the cut falls.
  texture->SetFilterMode(FilterMode::Point);
  auto leaves = Unlit(Color(0, 1, 0));
  leaves->SetMainTexture(texture);
  leaves->SetRenderMode(RenderMode::Cutout);
  auto quad = MakeQuad(-4, -4, 4, 4);
  auto picture = Draw({{quad.get(), 0, leaves.get(), Mat4(1)}});
  ExpectColor(picture->GetPixel(20, 32), {0, 255, 0});
  // Pixel 44 falls on the right texel, whose alpha of 40 / 255, about 0.16, lies under the
  // threshold, so the black background stays.
  ExpectColor(picture->GetPixel(44, 32), {0, 0, 0});
}

// One mesh is placed three times: behind the camera at z = -5, far to the side, and in view.
// Culling therefore has to use the placed position, not the mesh's own bounds.
TEST_F(RenderViewTest, ItemsOutsideTheViewAreCulled) {
  auto quad = MakeQuad(-1, -1, 1, 1);
  auto red = Unlit(Color(1, 0, 0));
  const Mat4 behind = glm::translate(Mat4(1), Vec3(0, 0, -20));
  const Mat4 aside = glm::translate(Mat4(1), Vec3(50, 0, 0));
  Draw({{quad.get(), 0, red.get(), behind}, {quad.get(), 0, red.get(), aside},
        {quad.get(), 0, red.get(), Mat4(1)}});
  EXPECT_EQ(lastStats.drawn, 1);
  EXPECT_EQ(lastStats.culled, 2);
}

// Fog grows with the square of the position on the ramp. At distance 15 this is (15 - 5) / 20 =
// 0.5, squared 0.25, so red is 191 and blue 64; at 8 it is 0.15, squared 0.0225, so blue is about
// 6.
TEST_F(RenderViewTest, FogFadesSurfacesFarAcrossTheGroundToTheFogColour) {
  auto quad = MakeQuad(-50, -50, 50, 50);
  auto red = Unlit(Color(1, 0, 0));
  RenderSettings::SetFogColor(Color(0, 0, 1));
  RenderSettings::SetFogRange(5, 25);
  const CameraView ahead = FrontView();
  CameraView down = ahead;
  down.position = {0, 40, 0};
  down.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
  const Mat4 at15 = glm::translate(Mat4(1), Vec3(0, 0, 10));  // 15 from the camera
  const Mat4 at40 = glm::translate(Mat4(1), Vec3(0, 0, 35));
  const Mat4 at8 = glm::translate(Mat4(1), Vec3(0, 0, 3));
  const Mat4 at4 = glm::translate(Mat4(1), Vec3(0, 0, -1));
  // Lays the quad flat, facing up at the camera 40 above. Fog measured along the line of sight
  // would turn it fully blue, as 40 is past the end of the range.
  const Mat4 ground = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0));
  struct Case {
    bool fog;
    CameraView view;
    Mat4 where;
    Color32 expected;
  } cases[] = {
      {false, ahead, at40, {255, 0, 0}},
      {true, ahead, at40, {0, 0, 255}},
      {true, ahead, at15, {191, 0, 64}},   // halfway along the ramp: a quarter of the fog
      {true, ahead, at8, {249, 0, 6}},     // early on the ramp the fog is still faint
      {true, ahead, at4, {255, 0, 0}},     // before the start: none
      {true, down, ground, {255, 0, 0}},   // 40 straight below, no distance across the ground
  };
  for (const Case& c : cases) {
    RenderSettings::SetFogEnabled(c.fog);
    ExpectColor(Draw({{quad.get(), 0, red.get(), c.where}}, c.view)->GetPixel(32, 32), c.expected, 3);
  }
}

// Fog is off after the reset, so the first draw shows the plain green horizon. With fog on, the
// horizon and everything sampled below it turn white.
TEST_F(RenderViewTest, SkyHorizonMeetsTheFogColourOnlyWhenFogIsOn) {
  ShaderGlobals::SetColor("_SkyColorTop", Color(0, 0, 1));
  ShaderGlobals::SetColor("_SkyColorHorizon", Color(0, 1, 0));
  ShaderGlobals::SetColor("_SkyColorBottom", Color(1, 0, 0));
  RenderSettings::SetFogColor(Color(1, 1, 1));
  CameraView up = FrontView();
  // A negative turn about x tilts the view upwards; +90 degrees looks straight down.
  up.rotation = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
  ExpectColor(Draw({}, FrontView(), CameraClearFlags::Skybox)->GetPixel(32, 32), {0, 255, 0}, 3);
  RenderSettings::SetFogEnabled(true);
  // Row 31 is the first just below the horizon, row 2 far below it.
  ExpectColor(Draw({}, FrontView(), CameraClearFlags::Skybox)->GetPixel(32, 31), {255, 255, 255}, 3);
  ExpectColor(Draw({}, FrontView(), CameraClearFlags::Skybox)->GetPixel(32, 2), {255, 255, 255}, 3);
  // High above the horizon the sky keeps its own colour.
  ExpectColor(Draw({}, up, CameraClearFlags::Skybox)->GetPixel(32, 32), {0, 0, 255}, 3);
}

// Day and night horizons are both set to blue, so the red at a blend of 0.5 can come only from the
// dusk colour.
TEST_F(RenderViewTest, DuskGlowWarmsTheHorizonOnlyBetweenDayAndNight) {
  ShaderGlobals::SetColor("_SkyColorHorizon", Color(0, 0, 1));
  // This is the material the sky is drawn with, so setting its properties affects the next Skybox
  // draw.
  const std::shared_ptr<Material>& sky = RenderSettings::GetSkybox();
  sky->SetColor("_SkyColorDusk", Color(1, 0, 0, 1));
  sky->SetColor("_NightColorHorizon", Color(0, 0, 1));
  for (float blend : {0.0f, 1.0f}) {
    sky->SetFloat("_BlendCubemaps", blend);
    ExpectColor(Draw({}, FrontView(), CameraClearFlags::Skybox)->GetPixel(32, 32), {0, 0, 255}, 3);
  }
  sky->SetFloat("_BlendCubemaps", 0.5f);
  ExpectColor(Draw({}, FrontView(), CameraClearFlags::Skybox)->GetPixel(32, 32), {255, 0, 0}, 3);
}

// The first half relies on the sky being at day after the reset; a blend of 0 is night and 1 is
// day.
TEST_F(RenderViewTest, SkyShowsTheGradientByDayAndDarkensAtNight) {
  ShaderGlobals::SetColor("_SkyColorTop", Color(0, 0, 1));
  ShaderGlobals::SetColor("_SkyColorHorizon", Color(0, 1, 0));
  ShaderGlobals::SetColor("_SkyColorBottom", Color(1, 0, 0));
  CameraView ahead = FrontView();
  CameraView up = ahead, down = ahead;
  up.rotation = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
  down.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
  ExpectColor(Draw({}, ahead, CameraClearFlags::Skybox)->GetPixel(32, 32), {0, 255, 0}, 3);
  ExpectColor(Draw({}, up, CameraClearFlags::Skybox)->GetPixel(32, 32), {0, 0, 255}, 3);
  ExpectColor(Draw({}, down, CameraClearFlags::Skybox)->GetPixel(32, 32), {255, 0, 0}, 3);
  // Halfway up the screen lies between horizon and top.
  const Color32 above = Draw({}, ahead, CameraClearFlags::Skybox)->GetPixel(32, 63);
  EXPECT_GT(above.b, 150);
  EXPECT_GT(above.g, 20);

  RenderSettings::GetSkybox()->SetFloat("_BlendCubemaps", 0);
  EXPECT_LT(Draw({}, ahead, CameraClearFlags::Skybox)->GetPixel(32, 32).g, 40);
  EXPECT_LT(Draw({}, down, CameraClearFlags::Skybox)->GetPixel(32, 32).r, 40);
  // Stars: a few points far brighter than the night sky around them, above the horizon only,
  // at a screen size where a star covers a few pixels.
  RenderTexture large(256, 256);
  // Returns the largest sum of red, green and blue in the view. A pure blue sky reaches at most
  // 255, so a sum over 300 needs a pixel bright in more than one channel, which is a star.
  auto brightest = [&](const CameraView& view) {
    Renderer::RenderView(view, CameraClearFlags::Skybox, Color(), &large, {});
    Texture2D picture(1, 1);
    EXPECT_TRUE(picture.ReadPixels(&large));
    int best = 0;
    for (const Color32& c : picture.GetPixels()) best = std::max(best, int(c.r) + c.g + c.b);
    return best;
  };
  up.fieldOfView = down.fieldOfView = 60;
  EXPECT_GT(brightest(up), 300);
  EXPECT_LT(brightest(down), 60);
  RenderSettings::GetSkybox()->SetFloat("_BlendCubemaps", 1);
  EXPECT_LE(brightest(up), 258);  // no stars by day: only the blue top colour
}

// No window or GL context is created here. Drawing calls must still be accepted, reporting nothing
// drawn, while reading pixels and compiling shaders return false.
TEST(NullRendererTest, SameCallsDrawNothingAndMeshesStayOnTheCpu) {
  ASSERT_TRUE(Renderer::Initialize(RendererKind::Null));
  EXPECT_TRUE(Renderer::IsNull());
  auto quad = MakeQuad(-1, -1, 1, 1);
  quad->Upload();
  EXPECT_EQ(quad->GetUploadedStreams(), 0u);
  // The vertices remain readable on the CPU although Upload sent nothing.
  EXPECT_EQ(quad->GetVertexCount(), 4);
  Material material;
  RenderTexture target(8, 8);
  DrawItem item{quad.get(), 0, &material, Mat4(1)};
  const RenderStats stats = Renderer::RenderView(FrontView(), CameraClearFlags::Skybox,
                                                 Color(), &target, std::span(&item, 1));
  EXPECT_EQ(stats.drawn, 0);
  Texture2D readBack(2, 2);
  EXPECT_FALSE(readBack.ReadPixels(&target));
  EXPECT_FALSE(Shader::Find("Qub/Standard")->Compile());
}

}  // namespace
