#include "game/ShippedTables.h"
#include "game/world/ChunkMaterials.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TestScene.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "game/GameTestSupport.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/ChunkMesher.h"
#include "game/blocks/ChunkSnapshot.h"
#include "game/blocks/LightPass.h"
#include "game/blocks/LightTextureCreator.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/core/GameManager.h"
#include "game/tables/TableTypes.h"
#include "game/world/EnvironmentSystem.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

using Engine::Color32;
using Engine::Int3;
using Engine::Vec3;

constexpr int kWidth = 320, kHeight = 240;

// Nothing is known outside the fixture chunk.
class Nothing : public BlockLookup {
public:
  uint32_t GetBlock(Int3) const override { return Block::Air; }
};

// One chunk at the origin holding a small garden, lit and meshed as chunks are.
class GardenChunk {
public:
  GardenChunk() : blocks(LightPass::CellCount, Block::Air), lights(LightPass::CellCount) {
    for (int x = 0; x < 12; ++x)
      for (int z = 0; z < 12; ++z) {
        for (int y = 0; y < 9; ++y) Set({x, y, z}, Block::Stone);
        Set({x, 9, z}, Block::Dirt);
        Set({x, 10, z}, Block::Grass);
      }
    // A pool sunk into the grass.
    for (int x = 6; x < 10; ++x)
      for (int z = 1; z < 4; ++z) Set({x, 10, z}, Block::Water);
    // Two walls meeting in a corner that faces the camera, with a glowing block in one of them.
    for (int x = 1; x <= 5; ++x) {
      Set({x, 11, 10}, Block::CobbleStone);
      Set({x, 12, 10}, Block::Stone);
    }
    for (int z = 6; z < 10; ++z) Set({5, 11, z}, Block::CobbleStone);
    Set({3, 12, 10}, Block::GlowStone);
    // A small tree: a log under a crown of leaves.
    for (int y = 11; y < 14; ++y) Set({9, y, 8}, Block::Log_OAk);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz)
        for (int y = 14; y < 16; ++y) Set({9 + dx, y, 8 + dz}, Block::Leaves_OAK);
    Set({9, 16, 8}, Block::Leaves_OAK);
    // A glass block, a sand block and plants on the lawn.
    Set({7, 11, 8}, Block::Glass);
    Set({3, 11, 2}, Block::Sand);
    Set({4, 11, 3}, Block::Weeds);
    Set({3, 11, 4}, Block::RedFlower);
    Set({6, 11, 6}, Block::YellowFlower);
    Set({7, 11, 5}, Block::Weeds);
  }

  void Set(Int3 cell, uint32_t id) { blocks[LightPass::Index(cell.x, cell.y, cell.z)] = id; }

  // Runs the light pass under the sky level and rebuilds the three meshes.
  void Build(uint8_t globalLightLevel) {
    LightPass pass;
    pass.Run(std::span<const uint32_t, LightPass::CellCount>(blocks), globalLightLevel,
             std::span<uint8_t, LightPass::CellCount>(lights));
    std::vector<uint8_t> skyLights(LightPass::CellCount);
    pass.RunSky(std::span<const uint32_t, LightPass::CellCount>(blocks), std::span<uint8_t, LightPass::CellCount>(skyLights));
    ChunkSnapshot snapshot;
    snapshot.Take({0, 0, 0}, std::span<const uint32_t, LightPass::CellCount>(blocks), Nothing());
    BlockMeshData opaque, water, foliage;
    ChunkMesher().Build(snapshot, std::span<const uint8_t, LightPass::CellCount>(lights),
                        std::span<const uint8_t, LightPass::CellCount>(skyLights), opaque, water, foliage);
    meshes[0] = opaque.GenerateMesh();
    meshes[1] = water.GenerateMesh();
    meshes[2] = foliage.GenerateMesh();
  }

  std::vector<uint32_t> blocks;
  std::vector<uint8_t> lights;
  std::unique_ptr<Engine::Mesh> meshes[3];
};

class ChunkMaterialsRenderTest : public Testing::GameTest {
protected:
  static void SetUpTestSuite() {
    Testing::LoadShippedTables();
  }
  static void TearDownTestSuite() {
    Engine::WorkerPool::WaitIdle();
    Engine::Scheduler::Reset();
    Block::ClearRegistry();
  }

  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Lumo::TableCollection::InitCompleted()) << Lumo::TableCollection::LoadError();
    tables = Testing::FillBlockRegistryFromTables();
    Engine::RenderSettings::Reset();
    Engine::ShaderGlobals::Clear();
    Engine::SceneManager::RegisterScene(0, "Garden", [this](Engine::Scene& scene) {
      assets = scene.CreateGameObject("AssetSystem");
      assets->AddComponent<Lumo::AssetSystem>();
      scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
      environment = scene.CreateGameObject("Environment")->AddComponent<EnvironmentSystem>();
      environment->SetChunkRebuild(
          [this](bool) { garden.Build(EnvironmentSystem::GlobalLightLevel.load()); });
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    GameManager::Instance()->Initialize();
    ChunkMaterials::PublishLightColors();
  }
  void TearDown() override {
    Engine::RenderSettings::Reset();
    Engine::ShaderGlobals::Clear();
    Block::ClearRegistry();
    GameTest::TearDown();
  }

  static Engine::CameraView GardenView() {
    Engine::CameraView view;
    view.position = {-3.5f, 19, -4.5f};
    view.rotation = glm::angleAxis(glm::radians(40.0f), Vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(33.0f), Vec3(1, 0, 0));
    view.fieldOfView = 60;
    view.nearClipPlane = 0.1f;
    view.farClipPlane = 200;
    view.targetSize = {kWidth, kHeight};
    return view;
  }

  // Draws the garden with the materials and reads the picture back; also writes it as a PNG.
  std::shared_ptr<Engine::Texture2D> Draw(const ChunkMaterials& materials, const Engine::CameraView& view,
                                          const char* name) {
    const Engine::Mat4 cells(1);
    const Engine::Mat4 waterAt = glm::translate(Engine::Mat4(1), Vec3(0, -0.0625f, 0));
    const std::vector<Engine::DrawItem> items = {{garden.meshes[0].get(), 0, materials.opaque.get(), cells},
                                                 {garden.meshes[1].get(), 0, materials.water.get(), waterAt},
                                                 {garden.meshes[2].get(), 0, materials.foliage.get(), cells}};
    Engine::Renderer::RenderView(view, Engine::CameraClearFlags::Skybox, Engine::Color(), nullptr, items);
    auto picture = std::make_shared<Engine::Texture2D>(1, 1);
    EXPECT_TRUE(picture->ReadPixels(nullptr));
    const auto folder = std::filesystem::temp_directory_path() / "qub-chunk-render";
    std::filesystem::create_directories(folder);
    const auto png = picture->EncodeToPNG();
    std::FILE* file = std::fopen((folder / (std::string(name) + ".png")).c_str(), "wb");
    if (file) {
      std::fwrite(png.data(), 1, png.size(), file);
      std::fclose(file);
    }
    return picture;
  }

  // Mean brightness (0..255) of the pixels of a box of the picture.
  static double MeanBrightness(const Engine::Texture2D& picture, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Color32 c = picture.GetPixel(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
        ++count;
      }
    return count ? sum / count : 0;
  }

  // Mean brightness of a 3 x 3 patch round the screen point of a world point.
  static double PatchBrightness(const Engine::Texture2D& picture, const Engine::CameraView& view, Vec3 world) {
    const Vec3 p = view.WorldToScreenPoint(world);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return MeanBrightness(picture, x - 1, y - 1, x + 2, y + 2);
  }

  std::unique_ptr<LoadedBlockTables> tables;
  Engine::GameObject* assets = nullptr;
  GardenChunk garden;
  EnvironmentSystem* environment = nullptr;
};

TEST_F(ChunkMaterialsRenderTest, TheThreeShadersBuildOnDesktopAndPhoneProfiles) {
  for (const bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GLES" : "GL");
    Engine::LogCapture log;
    EngineTest::OffscreenContext context(16, 16, gles);
    ASSERT_TRUE(context.Ready());
    EXPECT_TRUE(ChunkMaterials::OpaqueShader()->Compile());
    EXPECT_TRUE(ChunkMaterials::WaterShader()->Compile());
    EXPECT_TRUE(ChunkMaterials::FoliageShader()->Compile());
    EXPECT_EQ(log.Count("Error"), 0);
  }
}

TEST_F(ChunkMaterialsRenderTest, MaterialsSampleThePointFilteredAtlasAndCutOutLeavesAndPlants) {
  const ChunkMaterials materials = ChunkMaterials::Load();
  const auto& atlas = materials.opaque->GetMainTexture();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->GetWidth(), 28 * 16);
  EXPECT_EQ(atlas->GetFilterMode(), Engine::FilterMode::Point);
  EXPECT_EQ(materials.water->GetMainTexture(), atlas);
  EXPECT_EQ(materials.foliage->GetMainTexture(), atlas);
  EXPECT_EQ(materials.opaque->GetRenderMode(), Engine::RenderMode::Cutout);
  EXPECT_EQ(materials.water->GetRenderMode(), Engine::RenderMode::Transparent);
  EXPECT_EQ(materials.water->GetShadowCastingMode(), Engine::ShadowCastingMode::Off);
  EXPECT_EQ(materials.foliage->GetRenderMode(), Engine::RenderMode::Cutout);
  EXPECT_EQ(materials.foliage->GetCullMode(), Engine::CullMode::Off);
  EXPECT_EQ(materials.foliage->GetShadowCastingMode(), Engine::ShadowCastingMode::TwoSided);
  EXPECT_EQ(Engine::ShaderGlobals::GetVectorArray("lightColors").size(), 256u);
}

// Every publication of the table rewrites both forms the shaders may read: the global array and
// the texture the chunk materials share, texel (block, sky) = entry sky * 16 + block.
TEST_F(ChunkMaterialsRenderTest, PublishingTheTableRewritesTheArrayAndTheSharedTexture) {
  const ChunkMaterials materials{nullptr};
  const auto& texture = ChunkMaterials::LightTexture();
  for (const auto& material : {materials.opaque, materials.water, materials.foliage})
    EXPECT_EQ(material->GetTexture(std::string(ChunkMaterials::LightTextureName)), texture);
  EXPECT_EQ(texture->GetFilterMode(), Engine::FilterMode::Point);
  EXPECT_EQ(texture->GetWrapMode(), Engine::WrapMode::Clamp);

  const float before = LightTextureCreator::skyLightMultiplier;
  for (const float multiplier : {0.3f, before}) {
    SCOPED_TRACE(multiplier);
    LightTextureCreator::skyLightMultiplier = multiplier;
    ChunkMaterials::PublishLightColors();
    const std::vector<Engine::Vec4> published = Engine::ShaderGlobals::GetVectorArray("lightColors");
    ASSERT_EQ(published.size(), 256u);
    for (const auto& [sky, block] : {std::pair{15, 0}, {12, 3}, {0, 15}, {7, 9}}) {
      const Engine::Vec4 entry = LightTextureCreator::lightColors[sky * 16 + block];
      EXPECT_EQ(published[sky * 16 + block], entry);
      const Color32 texel = texture->GetPixel(block, sky);
      EXPECT_EQ(texel.r, std::lround(entry.x * 255));
      EXPECT_EQ(texel.g, std::lround(entry.y * 255));
      EXPECT_EQ(texel.b, std::lround(entry.z * 255));
    }
  }
}

TEST_F(ChunkMaterialsRenderTest, WithoutTheAtlasTheMaterialsDrawUntexturedAndSaySo) {
  Engine::LogCapture log;
  const ChunkMaterials plain{nullptr};
  EXPECT_EQ(plain.opaque->GetMainTexture(), nullptr);
  EXPECT_EQ(plain.opaque->GetShader(), ChunkMaterials::OpaqueShader());
  Engine::Destroy(assets);
  RunFrames(1);
  ASSERT_EQ(Lumo::AssetSystem::Instance(), nullptr);
  const ChunkMaterials loaded = ChunkMaterials::Load();
  EXPECT_EQ(loaded.opaque->GetMainTexture(), nullptr);
  EXPECT_EQ(log.Count("ChunkMaterials: no block atlas"), 1);
}

// The light table reaches the shaders as a texture: a face lit at a level under a sky level
// shows the table entry the lighting picks, as the 256-entry array gave it. By day the entry is
// (level, level); as the sun's light falls the moon's sky level rises twice as fast up to 12,
// but never above what the cell sees of the sky (its level under a full sky): at night open
// ground takes the moon's entry, a cave no more than it has at noon, emitted light on top.
// Desktop and phone profiles alike.
TEST_F(ChunkMaterialsRenderTest, FacesShowTheLightTableEntryOfTheirLevelUnderTheSky) {
  struct Case {
    float global, level, open;  // open: the level under a full sky
    int sky, block;             // the entry expected
  } cases[] = {
      {15, 15, 15, 15, 15},  // open ground at noon
      {15, 9, 9, 9, 9},      // in a shadow at noon
      {15, 0, 0, 0, 0},      // deep in a cave at noon: the floor
      {15, 14, 15, 14, 14},  // beside a torch at noon
      {15, 5, 5, 5, 5},      // a shallow cave at noon
      {13, 13, 13, 13, 13},  // open ground early in the dusk
      {13, 3, 15, 4, 3},     // a shadow early in the dusk: the moon is rising
      {13, 3, 3, 3, 3},      // a shallow cave early in the dusk: no moon beyond its sky
      {8, 8, 15, 12, 8},     // open ground at mid-dusk: the moon is up, the ground keeps its level
      {8, 14, 15, 12, 14},   // beside a torch in the open at mid-dusk
      {8, 14, 0, 8, 14},     // beside a torch deep in a cave at mid-dusk
      {0, 0, 15, 12, 0},     // open ground at night
      {0, 13, 15, 12, 13},   // beside a torch in the open at night
      {0, 0, 5, 5, 0},       // the shallow cave at night: as at noon
      {0, 0, 0, 0, 0},       // deep in a cave at night: the floor
      {0, 13, 0, 0, 13},     // beside a torch deep in a cave at night
  };
  auto quad = EngineTest::MakeQuad(-2, -2, 2, 2);
  quad->SetNormals(std::vector<Vec3>(4, Vec3(0, 1, 0)));  // a top face...
  quad->SetUV2(std::vector<Vec3>(4, Vec3(0, 0, 0.5f)));   // ...under an open cell, unoccluded
  const float floor = Engine::ShaderGlobals::GetFloat("_MinLightLevel");
  ASSERT_GT(floor, 0);
  for (const bool gles : {false, true}) {
    EngineTest::OffscreenContext context(16, 16, gles);
    ASSERT_TRUE(context.Ready());
    const ChunkMaterials plain{nullptr};  // white tiles: the pixel is the light itself
    Engine::RenderTexture target(16, 16);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(gles ? "GLES" : "GL") + " global " + std::to_string(c.global) +
                   " level " + std::to_string(c.level) + " open " + std::to_string(c.open));
      Engine::ShaderGlobals::SetFloat("GlobalLight", c.global);
      quad->SetUV1(std::vector<Engine::Vec2>(4, Engine::Vec2(c.level, c.open)));
      const std::vector<Engine::DrawItem> items = {{quad.get(), 0, plain.opaque.get(), Engine::Mat4(1)}};
      Engine::Renderer::RenderView(EngineTest::FrontView(), Engine::CameraClearFlags::SolidColor,
                                   Engine::Color(0, 0, 0, 1), &target, items);
      Engine::Texture2D picture(1, 1);
      ASSERT_TRUE(picture.ReadPixels(&target));
      const Color32 actual = picture.GetPixel(8, 8);
      const Engine::Vec4 entry = LightTextureCreator::lightColors[c.sky * 16 + c.block];
      const auto expect = [&](float channel) { return std::lround(std::max(channel, floor) * 255); };
      EXPECT_NEAR(actual.r, expect(entry.x), 1);
      EXPECT_NEAR(actual.g, expect(entry.y), 1);
      EXPECT_NEAR(actual.b, expect(entry.z), 1);
    }
  }
}

// Moonlight: open ground at night is cooler than at noon and dim, yet far above the floor.
TEST_F(ChunkMaterialsRenderTest, TheMoonLightsOpenGroundAtNightDimAndCool) {
  const Engine::Vec4 noon = LightTextureCreator::lightColors[15 * 16 + 15];
  const Engine::Vec4 night = LightTextureCreator::lightColors[12 * 16 + 0];
  const float noonBrightness = (noon.x + noon.y + noon.z) / 3;
  const float nightBrightness = (night.x + night.y + night.z) / 3;
  EXPECT_GT(nightBrightness, noonBrightness * 0.25f);
  EXPECT_LT(nightBrightness, noonBrightness * 0.5f);
  EXPECT_GT(night.z, night.x * 1.1f);
  EXPECT_GT(nightBrightness, 3 * Engine::ShaderGlobals::GetFloat("_MinLightLevel"));
}

// The garden at noon, at mid-dusk and at night. The pictures are kept in the temporary folder
// (qub-chunk-render/*.png) for a person to look at.
TEST_F(ChunkMaterialsRenderTest, GardenReadsAtNoonDuskAndNight) {
  EngineTest::OffscreenContext context(kWidth, kHeight);
  ASSERT_TRUE(context.Ready());
  const ChunkMaterials materials = ChunkMaterials::Load();
  const Engine::CameraView view = GardenView();

  environment->Initialize();  // a day: the hook builds the garden at light 15
  const auto noon = Draw(materials, view, "noon");
  environment->countTime = 0;
  environment->changingCountTime = environment->changingTime / 2;
  environment->TransitionStep();
  ASSERT_EQ(EnvironmentSystem::GlobalLightLevel.load(), 8);
  const auto dusk = Draw(materials, view, "dusk");
  environment->JumpTo(EnvironmentSystem::Phase::Night);
  const auto night = Draw(materials, view, "night");

  // Blended water leaves the picture opaque.
  for (const auto& picture : {noon, dusk, night})
    for (const Color32 c : picture->GetPixels()) ASSERT_EQ(c.a, 255);

  // The lower two thirds show the garden.
  const double noonLawn = MeanBrightness(*noon, 0, 0, kWidth, kHeight * 2 / 3);
  const double duskLawn = MeanBrightness(*dusk, 0, 0, kWidth, kHeight * 2 / 3);
  const double nightLawn = MeanBrightness(*night, 0, 0, kWidth, kHeight * 2 / 3);
  EXPECT_GT(noonLawn, duskLawn * 1.2);
  EXPECT_GT(duskLawn, nightLawn * 1.2);
  EXPECT_GT(noonLawn, nightLawn * 3);
  // Dark, but not black: the floor keeps the night readable.
  EXPECT_GT(nightLawn, 8);

  // Occlusion: the lawn in the walls' inner corner is darker than open lawn at the same spot
  // of its cell.
  const double corner = PatchBrightness(*noon, view, {4.35f, 10.5f, 9.35f});
  const double open = PatchBrightness(*noon, view, {1.35f, 10.5f, 1.35f});
  EXPECT_LT(corner, open * 0.8) << "corner " << corner << " open " << open;

  // At night the glowing block still shines.
  const double glow = PatchBrightness(*night, view, {3, 12, 9.5f});
  EXPECT_GT(glow, nightLawn * 3);
}

// A room under 26 cells of rock, with a shaft down to a second room under 2: each is no
// brighter at midnight than at noon, and the deep one stays at the floor at any hour while open
// ground at midnight keeps the moon's light. The pictures are kept beside the garden's.
TEST_F(ChunkMaterialsRenderTest, CavesAreNoBrighterAtMidnightThanAtNoon) {
  EngineTest::OffscreenContext context(kWidth, kHeight);
  ASSERT_TRUE(context.Ready());
  const ChunkMaterials materials = ChunkMaterials::Load();
  Engine::RenderSettings::SetFogEnabled(false);
  std::fill(garden.blocks.begin(), garden.blocks.end(), Block::Air);
  for (int x = 0; x < 16; ++x)
    for (int z = 0; z < 16; ++z)
      for (int y = 0; y <= 60; ++y) garden.Set({x, y, z}, Block::Stone);
  const auto room = [&](int floor, int ceiling) {
    for (int x = 2; x <= 13; ++x)
      for (int z = 2; z <= 13; ++z)
        for (int y = floor; y <= ceiling; ++y) garden.Set({x, y, z}, Block::Air);
  };
  room(30, 34);
  room(55, 58);
  const auto inside = [](float y) {
    Engine::CameraView view;
    view.position = {3, y, 3};
    view.rotation = glm::angleAxis(glm::radians(225.0f), Vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(10.0f), Vec3(1, 0, 0));
    view.fieldOfView = 70;
    view.nearClipPlane = 0.1f;
    view.targetSize = {kWidth, kHeight};
    return view;
  };
  Engine::CameraView above = GardenView();
  above.position = {-3.5f, 70, -4.5f};
  const auto brightness = [](const Engine::Texture2D& picture) { return MeanBrightness(picture, 0, 0, kWidth, kHeight); };

  environment->Initialize();  // noon: the hook builds the chunk at light 15
  const double deepNoon = brightness(*Draw(materials, inside(32), "cave-deep-noon"));
  const double shallowNoon = brightness(*Draw(materials, inside(57), "cave-shallow-noon"));
  environment->JumpTo(EnvironmentSystem::Phase::Night);
  const double deepNight = brightness(*Draw(materials, inside(32), "cave-deep-midnight"));
  const double shallowNight = brightness(*Draw(materials, inside(57), "cave-shallow-midnight"));
  const auto ground = Draw(materials, above, "ground-midnight");
  const double groundNight = PatchBrightness(*ground, above, {8, 61, 8});

  const double floor = Engine::ShaderGlobals::GetFloat("_MinLightLevel") * 255;
  EXPECT_LE(deepNight, deepNoon + 1);
  EXPECT_LE(shallowNight, shallowNoon + 1);
  EXPECT_LT(deepNight, floor * 1.1) << "the deep room is dark";
  EXPECT_LT(deepNoon, floor * 1.1);
  EXPECT_GT(shallowNoon, deepNoon * 2) << "the shallow room sees some sky";
  EXPECT_GT(groundNight, deepNight * 2.5) << "open ground keeps the moon";
}

// Leaves and glass are cut out: through their holes the sky shows exactly as without them.
TEST_F(ChunkMaterialsRenderTest, CutOutPixelsOfLeavesAndGlassShowTheSky) {
  EngineTest::OffscreenContext context(kWidth, kHeight);
  ASSERT_TRUE(context.Ready());
  const ChunkMaterials materials = ChunkMaterials::Load();
  environment->Initialize();
  Engine::RenderSettings::SetFogEnabled(false);
  // A leaves block and a glass block floating side by side, seen face on against the sky.
  Engine::CameraView view;
  view.position = {9, 20, 4};
  view.fieldOfView = 40;
  view.nearClipPlane = 0.1f;
  view.targetSize = {kWidth, kHeight};
  std::fill(garden.blocks.begin(), garden.blocks.end(), Block::Air);
  garden.Build(15);
  const auto sky = Draw(materials, view, "sky");
  garden.Set({8, 20, 8}, Block::Leaves_OAK);
  garden.Set({10, 20, 8}, Block::Glass);
  garden.Build(15);
  const auto blocks = Draw(materials, view, "cutout");

  // Pixels of a block's near face that show the sky unchanged, and those that changed.
  const auto count = [&](float x) {
    const Vec3 low = view.WorldToScreenPoint({x - 0.49f, 19.51f, 7.5f});
    const Vec3 high = view.WorldToScreenPoint({x + 0.49f, 20.49f, 7.5f});
    std::pair<int, int> result{0, 0};
    for (int py = static_cast<int>(low.y); py < static_cast<int>(high.y); ++py)
      for (int px = static_cast<int>(low.x); px < static_cast<int>(high.x); ++px)
        (blocks->GetPixel(px, py) == sky->GetPixel(px, py) ? result.first : result.second)++;
    return result;
  };
  const auto [leafHoles, leafCover] = count(8);
  EXPECT_GT(leafCover, leafHoles) << "leaves cover most of their face";
  EXPECT_GT(leafHoles, 0) << "their holes show the sky";
  const auto [glassHoles, glassCover] = count(10);
  EXPECT_GT(glassHoles, glassCover) << "glass shows the sky inside its frame";
  EXPECT_GT(glassCover, 0) << "and its frame covers it";
}

}  // namespace
}  // namespace Qub
