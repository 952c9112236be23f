/*
 * Checks the shipped block models against the entities that use them: loading, template
 * components, animation states, door and smelter behaviour, the torch's lean and the cells a
 * felled tree clears. The fixture resets the scene manager and creates an asset system on the
 * resource folders, which ModelLibrary then loads from. Load gives the drawing data of a model,
 * Instantiate a live copy whose components have woken. The last test needs neither, as it works on
 * a bare entity with a lookup of its own.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/EulerAngles.h"
#include "engine/anim/ModelInstance.h"
#include "engine/anim/ModelMeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/blocks/BlockEntity.h"
#include "game/blocks/BoxEntity.h"
#include "game/blocks/ChristmasTreeEntity.h"
#include "game/blocks/DoorEntity.h"
#include "game/blocks/EffectSystem.h"
#include "game/blocks/ModelLibrary.h"
#include "game/blocks/ObjectBlock.h"
#include "game/blocks/TorchEntity.h"
#include "game/tables/Consts.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "engine/files/ArchiveTestSupport.h"
#include "support/TempFolder.h"

namespace {

using namespace Qub;

class BlockModelsTest : public ::testing::Test {
protected:
  // The reset drops objects left by an earlier test, so the asset system made here is the one
  // Instance() gives.
  void SetUp() override {
    Engine::SceneManager::Reset();
    Engine::GameObject::Create("AssetSystem")->AddComponent<Lumo::AssetSystem>(QUB_RESOURCES_DIR, QUB_STREAMING_ASSETS_DIR);
  }
  void TearDown() override { Engine::SceneManager::Reset(); }
  static std::string Address(const std::string& model) { return fmt::format(fmt::runtime(ObjectBlock::ModelAddress), model); }
};

// Every object block's model ships, loads without a fault and carries what its block needs.
TEST_F(BlockModelsTest, EveryObjectBlockHasAModelThatLoads) {
  // The capture must exist before the loads, as both counts below cover what is logged during the
  // loop and the hand's load.
  Engine::LogCapture log;
  for (const auto& [id, name] : ObjectBlock::map) {
    const auto drawing = ModelLibrary::Load(Address(name));
    ASSERT_TRUE(drawing) << id << " " << name;
    EXPECT_TRUE(drawing->material->GetMainTexture()) << name << " is drawn on the atlas";
    // The crack and the hand's ray need a collider on every model that shows something.
    if (name != "Empty") {
      EXPECT_FALSE(drawing->model->colliders.empty()) << name;
    }
  }
  ASSERT_TRUE(ModelLibrary::Load(ModelLibrary::HandAddress));
  EXPECT_EQ(log.Count("refused"), 0);
  EXPECT_EQ(log.Count("Not found"), 0);
}

// Models are the asset system's templates: a model's component type gives the template's own
// component, which never wakes; the dropped item's template is one of them.
TEST_F(BlockModelsTest, AModelsComponentTypeGivesTheTemplatesComponent) {
  Lumo::AssetSystem& assets = *Lumo::AssetSystem::Instance();
  // Installed by hand because this test asks the asset system directly before any
  // ModelLibrary::Load.
  ModelLibrary::Install();
  const std::shared_ptr<DoorEntity> door = assets.LoadObject<DoorEntity>(Address("DoorBlock"));
  ASSERT_TRUE(door);
  EXPECT_NE(Engine::TemplateObject::Of(*door), nullptr);
  EXPECT_EQ(door->collider.Get(), nullptr) << "the template's door never woke";
  const auto instance = assets.LoadObject<Engine::ModelInstance>(Address("DoorBlock"));
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->gameObject(), door->gameObject());
  EXPECT_EQ(instance->GetDrawing(), ModelLibrary::Load(Address("DoorBlock")));
  // A component type the model does not carry gives null rather than a template of another kind.
  EXPECT_FALSE(assets.LoadObject<TorchEntity>(Address("DoorBlock")));

  EXPECT_TRUE(assets.LoadObject<BlockEntity>(EffectSystem::DropAddress));
  // Unlike the template, the copy wakes, and its door finds its collider. The rotation is given w
  // first, so this one is no turn.
  Engine::GameObject* copy = ModelLibrary::Instantiate(Address("DoorBlock"), "(1, 2, 3)", {1, 2, 3}, {1, 0, 0, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "(1, 2, 3)");
  EXPECT_NE(copy->GetComponent<DoorEntity>()->collider.Get(), nullptr);
}

// A bad model file in a bundle is refused once, naming the model and the field, and the game
// goes on without it.
TEST_F(BlockModelsTest, ABadModelFileIsRefusedOnceAndLeftOut) {
  // Drops the fixture's asset system, so that the one made below on the temporary folder takes its
  // place. The folder is filled before that one is created.
  Engine::SceneManager::Reset();
  ::Testing::TempFolder temp("qub-models");
  ::Testing::WriteBytes(temp.Path() / "Resources" / "AssetBundleConfig.json", R"({"paths": ["Bad.zip"]})");
  Engine::Testing::WriteZip(temp.Path() / "StreamingAssets" / "Bad.zip",
                            {{"Assets/Models/Lid.json", R"({"parts": [{"name": "box", "size": [1, 1, 1], "tile": [99, 0]}]})"}});
  Engine::GameObject::Create("AssetSystem")->AddComponent<Lumo::AssetSystem>(temp.Path() / "Resources", temp.Path() / "StreamingAssets");
  Engine::LogCapture log;
  EXPECT_FALSE(ModelLibrary::Load("Assets/Models/Lid.json"));
  EXPECT_EQ(ModelLibrary::Instantiate("Assets/Models/Lid.json", "lid", {0, 0, 0}, {1, 0, 0, 0}), nullptr);
  EXPECT_FALSE(Lumo::AssetSystem::Instance()->LoadObject<Engine::ModelInstance>("Assets/Models/Lid.json"));
  // Three requests were made, by Load, Instantiate and LoadObject, yet the refusal is logged once,
  // so the failed result must be remembered.
  EXPECT_EQ(log.Count("Model \"Lid\" refused: parts[0].tile:"), 1);
}

TEST_F(BlockModelsTest, TheModelsCarryTheirEntitiesAndStates) {
  struct Case {
    const char* model;
    std::vector<int> states;
  };
  const Case cases[] = {
      {"BoxBlock", {Consts::Animation::OpenBox, Consts::Animation::ClosedBox}},
      {"DoorBlock", {Consts::Animation::OpenDoor, Consts::Animation::ClosedDoor}},
      {"SmelterBlock", {Engine::NameHash("Idle"), Engine::NameHash("Burning")}},
  };
  for (const Case& c : cases) {
    const auto drawing = ModelLibrary::Load(Address(c.model));
    ASSERT_TRUE(drawing) << c.model;
    // A state is looked up by the hash of its name, so renaming it in a model file would break
    // this lookup.
    for (const int state : c.states) EXPECT_NE(drawing->model->FindState(state), nullptr) << c.model;
  }
  const auto hand = ModelLibrary::Load(ModelLibrary::HandAddress);
  for (const int state : {Consts::Animation::Hit, Consts::Animation::Put, Consts::Animation::Empty})
    EXPECT_NE(hand->model->FindState(state), nullptr);
  EXPECT_GE(hand->model->FindPart("fist"), 0);

  Engine::GameObject* box = ModelLibrary::Instantiate(Address("BoxBlock"), "box", {0, 0, 0}, {1, 0, 0, 0});
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->GetComponent<BoxEntity>(), nullptr);
  Engine::GameObject* tree = ModelLibrary::Instantiate(Address("ChristmasTree_C"), "tree", {0, 0, 0}, {1, 0, 0, 0});
  ASSERT_NE(tree, nullptr);
  const auto* entity = tree->GetComponent<ChristmasTreeEntity>();
  ASSERT_NE(entity, nullptr);
  // As the world makes tree C: leaves 13 x 13 over 7 layers above the trunk.
  EXPECT_EQ(entity->height, 7);
  // The range counts cells to each side of the trunk: 2 x 6 + 1 = 13.
  EXPECT_EQ(entity->range, 6);
}

TEST_F(BlockModelsTest, ADoorLetsThePlayerThroughExactlyWhileOpen) {
  Engine::GameObject* door = ModelLibrary::Instantiate(Address("DoorBlock"), "door", {4, 70, 4}, {1, 0, 0, 0});
  ASSERT_NE(door, nullptr);
  auto* entity = door->GetComponent<DoorEntity>();
  ASSERT_NE(entity, nullptr);
  const Engine::BoxCollider* collider = entity->collider.Get();
  ASSERT_NE(collider, nullptr);
  auto* animator = door->GetComponent<Engine::Animator>();
  EXPECT_FALSE(collider->isTrigger);
  // One call flips the flag, the collider and the animator state together. As a trigger the
  // collider no longer blocks, and the current state changes without any Advance.
  entity->ChangeDoorState();
  EXPECT_TRUE(entity->isDoorOpen);
  EXPECT_TRUE(collider->isTrigger);
  EXPECT_EQ(animator->CurrentState(), Consts::Animation::OpenDoor);
  entity->ChangeDoorState();
  EXPECT_FALSE(entity->isDoorOpen);
  EXPECT_FALSE(collider->isTrigger);
  EXPECT_EQ(animator->CurrentState(), Consts::Animation::ClosedDoor);
}

// The door drawn from the front, shut and then open: the leaf covers the middle of its cell
// while shut and has swung aside once open. The pictures go to the temporary folder.
TEST_F(BlockModelsTest, ADoorIsDrawnShutAndSwungOpen) {
  EngineTest::OffscreenContext context(96, 96);
  ASSERT_TRUE(context.Ready());
  Engine::GameObject* door = ModelLibrary::Instantiate(Address("DoorBlock"), "door", {0, 0, 0}, {1, 0, 0, 0});
  ASSERT_NE(door, nullptr);
  Engine::RenderTexture target(96, 96);
  Engine::CameraView view;
  view.position = {0, 0.5f, 3.2f};
  view.rotation = Engine::EulerDegrees({0, 180, 0});  // looking along -z at the door's front
  view.fieldOfView = 60;
  view.nearClipPlane = 0.1f;
  view.farClipPlane = 50;
  view.targetSize = {96, 96};
  // The batches are shared and keep what was queued, so they are cleared first; DrawAll then
  // queues the live instances and Collect turns them into draw items, with all mask bits set so
  // that none is filtered out. The result is read back from the target for the pixel checks.
  const auto draw = [&](const char* name) {
    Engine::InstanceBatches::Clear();
    Engine::ModelInstance::DrawAll();
    std::vector<Engine::DrawItem> items;
    Engine::InstanceBatches::Collect(~0u, items);
    Engine::Renderer::RenderView(view, Engine::CameraClearFlags::SolidColor, Engine::Color(0, 0, 1, 1), &target, items);
    auto picture = std::make_shared<Engine::Texture2D>(1, 1);
    EXPECT_TRUE(picture->ReadPixels(&target));
    const auto png = picture->EncodeToPNG();
    // Saving the picture is only an aid for looking at it by eye; if the file cannot be opened the
    // checks still go on.
    if (std::FILE* file = std::fopen((std::filesystem::temp_directory_path() / name).c_str(), "wb")) {
      std::fwrite(png.data(), 1, png.size(), file);
      std::fclose(file);
    }
    return picture;
  };
  // The clear colour is pure blue; the margin of 10 in each channel allows for small differences
  // on the way back.
  const auto isBackground = [](Engine::Color32 c) { return c.r < 10 && c.g < 10 && c.b > 245; };
  // The middle of the lower panel, seen from the front.
  const Engine::Vec3 panel = view.WorldToScreenPoint({0.2f, 0, -0.4f});
  const int x = static_cast<int>(panel.x), y = static_cast<int>(panel.y);
  const auto shut = draw("qub-door-shut.png");
  EXPECT_FALSE(isBackground(shut->GetPixel(x, y)));
  door->GetComponent<DoorEntity>()->ChangeDoorState();
  // ChangeDoorState only picks the state; the leaf moves as the animator advances, and one second
  // must be enough to bring it off the tested pixel.
  door->GetComponent<Engine::Animator>()->Advance(1);
  const auto open = draw("qub-door-open.png");
  EXPECT_TRUE(isBackground(open->GetPixel(x, y)));
  Engine::InstanceBatches::Clear();
}

TEST_F(BlockModelsTest, TheSmeltersFireShowsOnlyWhileBurning) {
  Engine::GameObject* smelter = ModelLibrary::Instantiate(Address("SmelterBlock"), "smelter", {0, 0, 0}, {1, 0, 0, 0});
  ASSERT_NE(smelter, nullptr);
  auto* animator = smelter->GetComponent<Engine::Animator>();
  const auto* instance = smelter->GetComponent<Engine::ModelInstance>();
  const int fire = instance->Model()->FindPart("fire");
  ASSERT_GE(fire, 0);
  ASSERT_TRUE(instance->Model()->parts[static_cast<std::size_t>(fire)].glow);
  // The lengths of the matrix's first two columns are the part's scale in x and y, so the product
  // is near 0 when the fire is shrunk away.
  const auto fireSize = [&] {
    const Engine::Mat4 m = instance->PartWorldMatrices()[static_cast<std::size_t>(fire)];
    return glm::length(Engine::Vec3(m[0])) * glm::length(Engine::Vec3(m[1]));
  };
  EXPECT_NEAR(fireSize(), 0, 1e-6f) << "cold at first";
  ASSERT_TRUE(animator->CrossFade(Consts::Animation::Burning, 0.2f));
  // The step of 1 second is longer than the 0.2 second blend, so the fade is over when the size is
  // measured.
  animator->Advance(1);
  EXPECT_GT(fireSize(), 0.5f);
  ASSERT_TRUE(animator->CrossFade(Engine::NameHash("Idle"), 0.2f));
  animator->Advance(1);
  EXPECT_NEAR(fireSize(), 0, 1e-6f);
}

TEST_F(BlockModelsTest, ATorchStandsOnTopAndLeansOutOfAWall) {
  for (const Engine::Vec3 facing : {Engine::Vec3(0, 1, 0), Engine::Vec3(1, 0, 0), Engine::Vec3(0, 0, -1)}) {
    const Engine::Vec3 cell(10, 64, 10);
    Engine::GameObject* torch = ModelLibrary::Instantiate(Address("TorchBlock"), "torch", cell,
                                                         Engine::Transform::LookRotation(facing));
    ASSERT_NE(torch, nullptr);
    ASSERT_NE(torch->GetComponent<TorchEntity>(), nullptr);
    EXPECT_EQ(torch->transform()->rotation(), Engine::Quat(1, 0, 0, 0)) << "the object's own turn is reset";
    const auto* instance = torch->GetComponent<Engine::ModelInstance>();
    const std::vector<Engine::Mat4> parts = instance->PartWorldMatrices();
    // With w = 1 the part's origin is moved into the world; with w = 0 below only the direction of
    // its y axis is taken.
    const Engine::Vec3 foot = Engine::Vec3(parts[0] * Engine::Vec4(0, 0, 0, 1)) - cell;
    const Engine::Vec3 top = Engine::Vec3(parts[0] * Engine::Vec4(0, 1, 0, 0));
    if (facing.y > 0.5f) {
      EXPECT_NEAR(glm::length(foot - Engine::Vec3(0, -0.5f, 0)), 0, 1e-5f);
      EXPECT_NEAR(top.y, 1, 1e-5f);
    } else {
      // The foot against the wall behind, the stick 30 degrees out of it.
      EXPECT_NEAR(glm::dot(foot, facing), -0.41f, 1e-5f);
      // The stick's direction has length 1, so its y is the cosine of the lean: cos 30 = 0.866.
      EXPECT_NEAR(glm::degrees(std::acos(top.y)), TorchEntity::LeanDegrees, 0.01f);
      EXPECT_GT(glm::dot(top, facing), 0) << "leaning away from the wall";
    }
    // The collider sits round the leaning stick, inside the torch's cell.
    const auto* box = instance->ColliderObject()->GetComponent<Engine::BoxCollider>();
    const Engine::Bounds bounds = box->GetWorldBounds();
    // The bounds are aligned to the axes, so checking their two extreme corners covers the whole
    // box; the extra 0.0001 is slack for rounding.
    EXPECT_TRUE(Engine::Bounds(cell, Engine::Vec3(1.0001f)).Contains(bounds.GetMin()));
    EXPECT_TRUE(Engine::Bounds(cell, Engine::Vec3(1.0001f)).Contains(bounds.GetMax()));
  }
}

TEST(ChristmasTreeEntityTest, FellingATreeClearsItsRootItsLeavesAndItsSpecialCells) {
  ChristmasTreeEntity tree;
  tree.height = 2;
  tree.range = 1;
  // Offsets from the root: (0, 3, 0) gives (5, 13, 5) and (2, 0, 0) gives (7, 10, 5). They are
  // listed whatever the lookup says, which is Air for both.
  tree.specialPos = {{0, 3, 0}, {2, 0, 0}};
  const Engine::Int3 root(5, 10, 5);
  // Leaves only on the layer just above the root, at its centre and +x; a log at -x.
  const auto blockAt = [](Engine::Int3 p) -> std::uint32_t {
    if (p == Engine::Int3(5, 11, 5) || p == Engine::Int3(6, 11, 5)) return Block::ChristmasTree_Leaves;
    return p == Engine::Int3(4, 11, 5) ? Block::Log_OAk : Block::Air;
  };
  // The result is compared in order: root, leaves, then special cells. The log at (4, 11, 5) lies
  // within range 1 but is not leaves, so it is left out.
  const std::vector<Engine::Int3> cells = tree.RemovedCells(root, blockAt);
  const std::vector<Engine::Int3> expected = {root, {5, 11, 5}, {6, 11, 5}, {5, 13, 5}, {7, 10, 5}};
  EXPECT_EQ(cells, expected);
}

}  // namespace
