#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockEntity.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/core/Initialization.h"
#include "game/scenes/GameScenes.h"
#include "game/GameTestSupport.h"
#include "game/ShippedTables.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

using Lumo::TableCollection;

const std::string IconFolder = "Assets/Res/MainBundle/Textures/Icons/";
constexpr uint32_t DiamondSword = 275;

// The shipped tables and asset bundle, and an empty voxel-model cache.
class VoxelModelCacheTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    BlockMeshData::ResetVoxelModels();
    Testing::UseShippedTableSources();
  }
  void TearDown() override {
    Engine::WorkerPool::WaitIdle();
    BlockMeshData::ResetVoxelModels();
    Block::ClearRegistry();
    TableCollection::Reset();
    GameTest::TearDown();
  }

  void LoadTablesAndAssets() {
    Engine::Scheduler::Start(TableCollection::Initialize(), "tables");
    RunUntil(TableCollection::InitCompleted);
    ASSERT_TRUE(TableCollection::InitCompleted()) << TableCollection::LoadError();
    assets = Engine::GameObject::Create("AssetSystem")->AddComponent<Lumo::AssetSystem>();
  }
  // Runs the cache build to its end with this time slice; the frames it took.
  int BuildCache(std::chrono::nanoseconds slice = BlockMeshData::VoxelModelSlice) {
    const Engine::TaskHandle build =
        Engine::Scheduler::Start(BlockMeshData::InitializeForVoxelModels(slice), "voxel models");
    return RunUntil([&build] { return build.IsDone(); });
  }
  std::shared_ptr<Engine::Texture2D> Icon(const std::string& name) {
    auto sprite = assets->LoadObject<Engine::Sprite>(IconFolder + name + ".png");
    return sprite ? std::dynamic_pointer_cast<Engine::Texture2D>(sprite->texture) : nullptr;
  }

  Lumo::AssetSystem* assets = nullptr;
};

TEST_F(VoxelModelCacheTest, EveryItemIconGetsOneModel) {
  LoadTablesAndAssets();
  Engine::LogCapture log;
  const auto items = TableCollection::Get<Table_Item>();
  std::set<std::string> icons;
  for (const auto& item : items->allItemConfigs) icons.insert(item.Icon);

  // A slice no model fits in: one model per frame, and one frame after the last.
  const int frames = BuildCache(std::chrono::nanoseconds(0));
  EXPECT_TRUE(BlockMeshData::VoxelModelsReady());
  EXPECT_EQ(frames, static_cast<int>(icons.size()) + 1);
  EXPECT_EQ(log.Count("Error"), 0);

  auto icon = Icon("DiamondSword");
  ASSERT_TRUE(icon);
  int opaque = 0;
  std::set<uint32_t> colours;
  for (const Engine::Color32 p : icon->GetPixels()) {
    if (p.a == 0) continue;
    ++opaque;
    colours.insert(uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a);
  }
  ASSERT_GT(opaque, 0);
  const BlockMeshData::VoxelModel model = BlockMeshData(icon).GenerateMeshFromIcon();
  ASSERT_TRUE(model.mesh && model.texture);
  EXPECT_EQ(model.mesh->GetName(), "Voxel");
  EXPECT_EQ(model.mesh->GetVertexCount(), opaque * 24);
  EXPECT_EQ(model.mesh->GetUV0().size(), static_cast<size_t>(opaque * 24));
  EXPECT_EQ(model.texture->GetHeight(), static_cast<int>(colours.size()));
  // The game's scale: a pixel's box is 0.01 wide, so the icon spans its width in hundredths.
  EXPECT_FLOAT_EQ(model.width, icon->GetWidth() * BlockMeshData::VoxelSize);
  EXPECT_LE(model.mesh->GetBounds().GetSize().x, model.width + 1e-5f);

  // Built once per process: a second run returns at once and keeps the models.
  EXPECT_EQ(BuildCache(), 0);
  EXPECT_EQ(BlockMeshData(icon).GenerateMeshFromIcon().mesh, model.mesh);
}

// A slice every model fits in builds them all in the first frame, the same models as one per
// frame builds.
TEST_F(VoxelModelCacheTest, AWideSliceBuildsEveryModelInOneFrame) {
  LoadTablesAndAssets();
  BuildCache(std::chrono::nanoseconds(0));
  auto icon = Icon("DiamondSword");
  ASSERT_TRUE(icon);
  const BlockMeshData::VoxelModel slow = BlockMeshData(icon).GenerateMeshFromIcon();
  ASSERT_TRUE(slow.mesh);
  BlockMeshData::ResetVoxelModels();

  Engine::LogCapture log;
  EXPECT_EQ(BuildCache(std::chrono::hours(1)), 1);  // the frame after the last model
  EXPECT_TRUE(BlockMeshData::VoxelModelsReady());
  EXPECT_EQ(log.Count("Error"), 0);
  const BlockMeshData::VoxelModel fast = BlockMeshData(icon).GenerateMeshFromIcon();
  ASSERT_TRUE(fast.mesh && fast.texture);
  EXPECT_EQ(fast.mesh->GetVertices(), slow.mesh->GetVertices());
  EXPECT_EQ(fast.mesh->GetUV0(), slow.mesh->GetUV0());
  EXPECT_EQ(fast.texture->GetPixels(), slow.texture->GetPixels());
}

// Single items are described by their item's icon, whatever their shape; the viewer then finds
// the cached model of that icon.
TEST_F(VoxelModelCacheTest, SingleItemsOfEveryShapeAreDescribedByTheirIcon) {
  LoadTablesAndAssets();
  LoadedBlockTables::FillBlockRegistry();
  BuildCache();
  const struct {
    uint32_t id;
    const char* icon;
  } cases[] = {{Block::Box, "Box"}, {Block::Weeds, "Weeds"}, {DiamondSword, "DiamondSword"},
               {Block::Torch, "Torch"}};
  const std::array<bool, 6> all{true, true, true, true, true, true};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    BlockMeshData data;
    Block::Create(c.id)->GenerateMesh(data, all, {0, 0, 0}, {0, 0, 1}, true);
    EXPECT_TRUE(data.IsVoxel);
    EXPECT_TRUE(data._vertices.empty());
    EXPECT_EQ(data.icon, Icon(c.icon));
    const BlockMeshData::VoxelModel model = data.GenerateMeshFromIcon();
    ASSERT_TRUE(model.mesh);
    // Shown alone (dropped, in the hand), the icon's model is as wide as a block at that scale.
    auto* shown = Engine::GameObject::Create("Shown")->AddComponent<BlockEntity>();
    shown->Init(c.id, 0.2f);
    EXPECT_NEAR(shown->transform()->localScale().x * model.width, 0.2f, 1e-5f);
    EXPECT_LT(shown->transform()->localScale().z * model.mesh->GetBounds().GetSize().z, 0.05f) << "thin as a card";
  }
  // In the world an object block stands for its model object, and a plant for its planes.
  BlockMeshData box;
  Block::Create(Block::Box)->GenerateMesh(box, all, {0, 0, 0}, {0, 0, 1}, false);
  EXPECT_FALSE(box.IsVoxel);
  EXPECT_EQ(box.objPath, "Assets/Res/MainBundle/Models/Entity/Block/BoxBlock.json");
  BlockMeshData weeds;
  Block::Create(Block::Weeds)->GenerateMesh(weeds, all, {0, 0, 0}, {0, 0, 1}, false);
  EXPECT_FALSE(weeds.IsVoxel);
  EXPECT_EQ(weeds._vertices.size(), 16u);
}

TEST_F(VoxelModelCacheTest, MissingIconsAreErrorsOfTheAsker) {
  Engine::LogCapture log;
  // Neither tables nor bundles: nothing to model, and the build still ends.
  EXPECT_EQ(BuildCache(), 1);
  EXPECT_TRUE(BlockMeshData::VoxelModelsReady());
  EXPECT_EQ(log.Count("InitializeForVoxelModels: no asset system"), 1);

  const BlockMeshData none(std::shared_ptr<Engine::Texture2D>{});
  EXPECT_TRUE(none.IsVoxel);
  EXPECT_FALSE(none.GenerateMeshFromIcon().mesh);
  EXPECT_EQ(log.Count("<color=#FF0000><b>Icon 为空</b></color>"), 1);

  auto uncached = std::make_shared<Engine::Texture2D>(2, 2);
  uncached->SetName("Stray");
  EXPECT_FALSE(BlockMeshData(uncached).GenerateMeshFromIcon().texture);
  EXPECT_EQ(log.Count("icon \"Stray\" has no voxel model"), 1);
  EXPECT_FALSE(BlockMeshData::FromItemIcon(nullptr).icon);
}

// The start-up step waits for the models: by "Init Completed" every icon has its model.
TEST_F(VoxelModelCacheTest, StartUpBuildsTheModelsBeforeItCompletes) {
  GameScenes::Register(GameScenes::DirectWorld{"Voxels", 5u});
  Engine::SceneManager::LoadScene(GameScenes::kBoot);
  RunUntil(Initialization::InitCompleted, 20000);
  ASSERT_TRUE(Initialization::InitCompleted());
  EXPECT_TRUE(BlockMeshData::VoxelModelsReady());
  assets = Lumo::AssetSystem::Instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(BlockMeshData(Icon("DiamondSword")).GenerateMeshFromIcon().mesh);
}

}  // namespace
}  // namespace Qub
