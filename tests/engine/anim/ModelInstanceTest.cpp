/*
 * Loads a small bed model, makes objects from its template and checks what they carry, where their
 * colliders and parts end up and how their copies are batched. The model, mesh and material sit in
 * one ModelDrawing that the objects share. Drawing takes two steps: DrawAll fills InstanceBatches,
 * and Collect reads the batches for a layer mask. The component has to be registered before the
 * model is loaded, or the loader refuses the file.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/CuboidModelLoader.h"
#include "engine/anim/EulerAngles.h"
#include "engine/anim/ModelComponents.h"
#include "engine/anim/ModelInstance.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/NameHash.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace {

using namespace Engine;

// Shows that the registered factory ran and saw the model's values: height starts at 0, is also 0
// when the value is missing, and becomes 4 only when read from the file.
class MarkerComponent : public Component {
public:
  int height = 0;
};

// A bed-like model: a long box with its collider towards +z, a pillow child and a "lift" state.
constexpr const char* kBed = R"({
  "parts": [
    {"name": "base", "pivot": [0, -0.25, 0.5], "size": [1, 0.5, 2], "children": [
      {"name": "pillow", "pivot": [0, 0.3, 0.6], "size": [0.8, 0.1, 0.3]}]}
  ],
  "colliders": [{"center": [0, -0.25, 0.5], "size": [1, 0.5, 2]}],
  "component": {"name": "MarkerComponent", "values": {"height": 4}},
  "clips": [{"name": "lift", "tracks": [{"part": "base", "position": [[0, 0, 1, 0]]}]}],
  "states": [{"name": "lift"}]
})";

class ModelInstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    SceneManager::Reset();
    ModelComponents::Register("MarkerComponent", [](GameObject& object, const CuboidModel& model) {
      object.AddComponent<MarkerComponent>()->height = model.componentValues.value("height", 0);
    });
    drawing = std::make_shared<ModelDrawing>();
    drawing->model = CuboidModelLoader::Load("Bed", kBed, 1);
    // BuildMesh below dereferences the model, so a refused file has to stop the set-up here.
    ASSERT_TRUE(drawing->model);
    drawing->mesh = ModelMeshBuilder::BuildMesh(*drawing->model);
    drawing->material = std::make_shared<Material>();
  }
  void TearDown() override {
    // The batches and the scene outlive a test, so whatever stayed in them would be counted by the
    // next one.
    InstanceBatches::Clear();
    SceneManager::Reset();
  }
  // The yaw is in degrees about y; 90 turns +z to +x.
  GameObject* Make(Vec3 position, float yaw) {
    return Instantiate(ModelInstance::MakeTemplate(drawing, "bed"), position, EulerDegrees({0, yaw, 0}));
  }
  std::shared_ptr<ModelDrawing> drawing;
};

TEST_F(ModelInstanceTest, TheTemplateGivesTheObjectItsAnimatorCollidersAndComponent) {
  GameObject* bed = Make({0, 0, 0}, 0);
  ASSERT_NE(bed, nullptr);
  EXPECT_NE(bed->GetComponent<ModelInstance>(), nullptr);
  ASSERT_NE(bed->GetComponent<Animator>(), nullptr);
  EXPECT_EQ(bed->GetComponent<Animator>()->GetModel(), drawing->model);
  ASSERT_NE(bed->GetComponent<MarkerComponent>(), nullptr);
  EXPECT_EQ(bed->GetComponent<MarkerComponent>()->height, 4);
  ASSERT_NE(bed->GetComponent<ModelInstance>()->ColliderObject(), nullptr);
  EXPECT_EQ(bed->GetComponent<ModelInstance>()->ColliderObject()->GetComponents<BoxCollider>().size(), 1u);
}

TEST_F(ModelInstanceTest, CollidersTurnWithTheObjectAndARayHitsThem) {
  // The expected box is relative to the object's position, with the turn already worked into it.
  // At 90 degrees the centre (0, -0.25, 0.5) becomes (0.5, -0.25, 0) and the x and z sizes swap,
  // from 1 by 2 to 2 by 1.
  struct Case {
    float yaw;
    Vec3 center, size;
  };
  for (const Case c : {Case{0, {0, -0.25f, 0.5f}, {1, 0.5f, 2}}, Case{90, {0.5f, -0.25f, 0}, {2, 0.5f, 1}},
                       Case{180, {0, -0.25f, -0.5f}, {1, 0.5f, 2}}, Case{-90, {-0.5f, -0.25f, 0}, {2, 0.5f, 1}}}) {
    GameObject* bed = Make({10, 5, 0}, c.yaw);
    const BoxCollider* box = bed->GetComponent<ModelInstance>()->ColliderObject()->GetComponent<BoxCollider>();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(box->center[axis], c.center[axis], 1e-5f) << c.yaw;
      EXPECT_NEAR(box->size[axis], c.size[axis], 1e-5f) << c.yaw;
    }
    // Straight down onto the far end of the bed, 1.2 units out along its length.
    const Vec3 end = Vec3(10, 5, 0) + EulerDegrees({0, c.yaw, 0}) * Vec3(0, 0, 1.2f);
    // The box reaches from -0.5 to 1.5 along the bed, so 1.2 lies inside it, but outside a box
    // that had not turned with the object. Its top is at -0.25 + 0.25 = 0 above the object, which
    // gives the hit at y = 5.
    const auto hit = Physics::Raycast(Ray(end + Vec3(0, 3, 0), Vec3(0, -1, 0)), 10);
    ASSERT_TRUE(hit) << c.yaw;
    EXPECT_EQ(hit->collider, box);
    EXPECT_NEAR(hit->point.y, 5, 1e-4f);
    // The beds all stand at the same spot, so each one goes before the next is made; otherwise
    // their colliders would overlap.
    DestroyImmediate(bed);
  }
}

TEST_F(ModelInstanceTest, PartsFollowTheObjectAndTheAnimatorsPose) {
  GameObject* bed = Make({3, 0, 0}, 90);
  const auto* instance = bed->GetComponent<ModelInstance>();
  std::vector<Mat4> parts = instance->PartWorldMatrices();
  ASSERT_EQ(parts.size(), 2u);
  // The base's pivot (0, -0.25, 0.5) turned to +x; the pillow's 0.6 further along and 0.3 up.
  const Vec3 base = Vec3(parts[0] * Vec4(0, 0, 0, 1));
  // Along x this is 3 + 0.5 + 0.6 = 4.1, and in height -0.25 + 0.3 = 0.05.
  const Vec3 pillow = Vec3(parts[1] * Vec4(0, 0, 0, 1));
  EXPECT_NEAR(base.x, 3.5f, 1e-5f);
  EXPECT_NEAR(base.y, -0.25f, 1e-5f);
  EXPECT_NEAR(pillow.x, 4.1f, 1e-5f);
  EXPECT_NEAR(pillow.y, 0.05f, 1e-5f);
  // The clip's only key is at time 0 and lifts the base by 1, so the pose changes without any
  // Advance: 0.05 + 1 = 1.05 for the pillow.
  bed->GetComponent<Animator>()->Play(NameHash("lift"));
  parts = instance->PartWorldMatrices();
  EXPECT_NEAR(Vec3(parts[1] * Vec4(0, 0, 0, 1)).y, 1.05f, 1e-5f) << "the child rises with its parent";
}

TEST_F(ModelInstanceTest, EveryCopyOfAModelLandsInOneBatchPerPart) {
  for (int i = 0; i < 5; ++i) Make({float(i) * 2, 0, 0}, 0)->GetComponent<ModelInstance>()->SetTint({0.5f, 0.5f, 0.5f, 1});
  GameObject* hidden = Make({0, 0, 9}, 0);
  // An inactive object must not be drawn; if it were, the batches would hold six copies instead of
  // five.
  hidden->SetActive(false);
  // Empties the batches right before drawing, so that only this DrawAll is counted.
  InstanceBatches::Clear();
  ModelInstance::DrawAll();
  std::vector<DrawItem> items;
  InstanceBatches::Collect(~0u, items);
  ASSERT_EQ(items.size(), 2u);
  for (int part = 0; part < 2; ++part) {
    EXPECT_EQ(items[static_cast<std::size_t>(part)].subMesh, part);
    ASSERT_EQ(items[static_cast<std::size_t>(part)].instances.size(), 5u);
    EXPECT_EQ(items[static_cast<std::size_t>(part)].instances[3].tint, Color(0.5f, 0.5f, 0.5f, 1));
  }
  // Copies keep the order they were made in, so number 3 stands at x = 3 * 2 = 6.
  EXPECT_NEAR(items[0].instances[3].objectToWorld[3].x, 6, 1e-5f);
  items.clear();
  InstanceBatches::Collect(0, items);
  EXPECT_TRUE(items.empty()) << "a camera that sees no layer gets nothing";
}

TEST(ModelMeshBuilderTest, EachPartIsASubMeshOfTwentyFourVerticesAroundItsPivot) {
  // This test runs without the fixture, so it has to make the component's name known itself.
  ModelComponents::Register("MarkerComponent", nullptr);
  const auto model = CuboidModelLoader::Load("Bed", kBed, 1);
  ASSERT_TRUE(model);
  const auto mesh = ModelMeshBuilder::BuildMesh(*model);
  EXPECT_EQ(mesh->GetSubMeshCount(), 2);
  // Six faces with four vertices of their own make 24 for a part, and two triangles a face make 6
  // * 2 * 3 = 36 indices.
  EXPECT_EQ(mesh->GetVertexCount(), 48);
  EXPECT_EQ(mesh->GetTriangles(1).size(), 36u);
  // The second half belongs to the pillow. Its corners lie at half its size, (0.4, 0.05, 0.15),
  // round the origin, so the mesh leaves out the pivot and the part's matrix has to add it.
  for (int v = 24; v < 48; ++v) {
    const Vec3 p = mesh->GetVertices()[static_cast<std::size_t>(v)];
    EXPECT_NEAR(std::abs(p.x), 0.4f, 1e-6f);
    EXPECT_NEAR(std::abs(p.y), 0.05f, 1e-6f);
    EXPECT_NEAR(std::abs(p.z), 0.15f, 1e-6f);
  }
  // No tiles: every vertex shows its colour alone.
  for (const Vec2 mark : mesh->GetUV1()) EXPECT_EQ(mark.y, 1);
}

}  // namespace
