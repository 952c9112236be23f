/*
 * Checks how transforms combine position, rotation and scale through a parent chain, and how
 * reparenting, sibling order, path lookup and activation behave. The tests build small hierarchies
 * with GameObject::Create, change local or world values, and compare the results with vectors
 * worked out by hand. The helpers compare within a tolerance, because chained rotations and
 * inversions leave rounding errors. Some tests also count log messages or read the fixture's
 * journal, so the moment at which those are started or emptied matters.
 */
#include "SceneTestSupport.h"

#include "engine/log/Log.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

using TransformTest = SceneTest;

// Absolute, not relative. Near 100, the largest coordinate used here, neighbouring floats are
// about 7.6e-6 apart, so this leaves room for roughly a dozen rounding steps.
constexpr float kEps = 1e-4f;

// Checks each axis on its own with non-fatal expectations, so one failure still reports the other
// axes.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// Same rotation (q and -q are the same).
void ExpectSameRotation(Quat actual, Quat expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them, and abs()
  // folds q and -q together. The cosine is flat near 1, so this tolerance accepts rotations up to
  // about 1.6 degrees apart.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kEps);
}

// Positive angles turn +Z towards +X; the axis is already unit length, as angleAxis expects.
Quat AroundY(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

// Lists the names in sibling index order, so comparing the result checks the order as well as the
// membership.
std::vector<std::string> ChildNames(const Transform* t) {
  std::vector<std::string> names;
  for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
  return names;
}

TEST_F(TransformTest, WorldValuesFollowRotatedAndScaledParents) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(AroundY(90));
  parent->transform()->SetLocalScale({2, 3, 4});
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->transform()->SetLocalPosition({1, 1, 1});
  child->transform()->SetLocalRotation(AroundY(90));

  // Scale (2,3,4) then 90 degrees about Y sends +X to -Z and +Z to +X.
  ExpectNear(child->transform()->position(), {10 + 4, 3, -2});
  // Both turns share the Y axis, so they simply add: 90 + 90 = 180.
  ExpectSameRotation(child->transform()->rotation(), AroundY(180));
  // The child's own turn lays its X axis along the parent's Z, where the stretch is 4. The
  // expected value is still the per-axis product of the scales, (2,3,4), not the stretch measured
  // along the child's turned axes.
  ExpectNear(child->transform()->lossyScale(), {2, 3, 4});
  // Forward is local +Z and right is local +X; a half turn about Y negates both and leaves up
  // alone.
  ExpectNear(child->transform()->forward(), {0, 0, -1});
  ExpectNear(child->transform()->right(), {-1, 0, 0});
  ExpectNear(child->transform()->up(), {0, 1, 0});
  // With w = 1 the matrix applies its translation, so the local origin must land on the world
  // position.
  ExpectNear(Vec3(child->transform()->localToWorld() * Vec4(0, 0, 0, 1)),
             child->transform()->position());
}

TEST_F(TransformTest, WorldAndLocalRoundTrips) {
  GameObject* grand = GameObject::Create("Grand");
  grand->transform()->SetLocalPosition({-3, 2, 5});
  grand->transform()->SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(Vec3(1, 2, 3))));
  // Uniform scale here keeps the parent's world matrix free of shear, although the parent is
  // turned and scaled unevenly.
  grand->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  GameObject* parent = GameObject::Create("Parent", grand->transform());
  parent->transform()->SetLocalPosition({1, -4, 2});
  parent->transform()->SetLocalRotation(AroundY(-35));
  parent->transform()->SetLocalScale({2, 0.5f, 3});
  Transform* child = GameObject::Create("Child", parent->transform())->transform();

  const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-7.5f, 0.25f, 100}};
  for (Vec3 p : points) {
    ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint(p)), p);
    ExpectNear(parent->transform()->InverseTransformDirection(parent->transform()->TransformDirection(p)), p);
    // The setter has to undo both ancestors to find a local position that reads back as p in world
    // space.
    child->SetPosition(p);
    ExpectNear(child->position(), p);
  }
  const Quat target = glm::angleAxis(1.2f, glm::normalize(Vec3(-1, 0.5f, 2)));
  child->SetRotation(target);
  ExpectSameRotation(child->rotation(), target);
  child->SetPositionAndRotation({4, 4, 4}, AroundY(10));
  ExpectNear(child->position(), {4, 4, 4});
  ExpectSameRotation(child->rotation(), AroundY(10));
}

// Reparents an object with each setting of worldPositionStays, then detaches it again and checks
// that its world position survives.
TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
  struct Case {
    bool worldPositionStays;
    Vec3 localPosition;
    Vec3 position;
  };
  // The parent sits at x = 4, turned 90 degrees and scaled by 2. Keeping world: the offset (1,0,0)
  // turns back to (0,0,1) and halves to (0,0,0.5). Keeping local: (5,0,0) doubles to (10,0,0),
  // turns to (0,0,-10) and moves to (4,0,-10).
  const Case cases[] = {
      {true, {0, 0, 0.5f}, {5, 0, 0}},  // world kept: seen from the scaled, turned parent
      {false, {5, 0, 0}, {4, 0, -10}},  // local kept: scaled by 2 and turned
  };
  for (const Case& c : cases) {
    // Each case needs an empty scene, or the root counts below would include objects from the case
    // before.
    SceneManager::Reset();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({4, 0, 0});
    parent->transform()->SetLocalRotation(AroundY(90));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* object = GameObject::Create("Object");
    object->transform()->SetLocalPosition({5, 0, 0});
    object->transform()->SetLocalRotation(AroundY(30));

    object->transform()->SetParent(parent->transform(), c.worldPositionStays);
    EXPECT_EQ(object->transform()->parent(), parent->transform());
    ExpectNear(object->transform()->localPosition(), c.localPosition);
    ExpectNear(object->transform()->position(), c.position);
    if (c.worldPositionStays) {
      ExpectSameRotation(object->transform()->rotation(), AroundY(30));
      ExpectNear(object->transform()->lossyScale(), {1, 1, 1});
    } else {
      // The kept local turn of 30 degrees adds to the parent's 90.
      ExpectSameRotation(object->transform()->rotation(), AroundY(120));
      ExpectNear(object->transform()->lossyScale(), {2, 2, 2});
    }
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);

    // Without a second argument the world position is kept. The second case proves it, since its
    // local position (5,0,0) differs from its world position.
    object->transform()->SetParent(nullptr);
    ExpectNear(object->transform()->position(), c.position);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);
    EXPECT_EQ(parent->transform()->childCount(), 0);
  }
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
  LogCapture log;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  // A is B's parent, so this would close a loop; the next call is the shortest loop. Both must
  // leave the hierarchy as it was and log one message each.
  a->transform()->SetParent(b->transform());
  a->transform()->SetParent(a->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(b->transform()->parent(), a->transform());
  EXPECT_EQ(log.Count("cannot go under itself"), 2);
}

TEST_F(TransformTest, ChildrenKeepOrderAndFindWalksPaths) {
  GameObject* root = GameObject::Create("Root");
  for (const char* name : {"a", "b", "c"}) GameObject::Create(name, root->transform());
  Transform* b = root->transform()->GetChild(1);
  // The inner call runs first and its transform becomes the parent, giving the path b/inner/deep.
  GameObject::Create("deep", GameObject::Create("inner", b)->transform());

  EXPECT_THAT(ChildNames(root->transform()), ElementsAre("a", "b", "c"));
  b->SetSiblingIndex(0);
  EXPECT_THAT(ChildNames(root->transform()), ElementsAre("b", "a", "c"));
  b->SetAsLastSibling();
  EXPECT_THAT(ChildNames(root->transform()), ElementsAre("a", "c", "b"));
  // An index past the end is clamped to the last place, which is 2 for three children.
  b->SetSiblingIndex(99);
  EXPECT_EQ(b->GetSiblingIndex(), 2);

  EXPECT_EQ(root->transform()->Find("b/inner/deep")->gameObject()->name(), "deep");
  EXPECT_EQ(root->transform()->Find("b"), b);
  EXPECT_EQ(root->transform()->Find("b/missing"), nullptr);
  EXPECT_EQ(root->transform()->Find("inner"), nullptr);  // children only, not deeper
  // An empty path finds nothing, not the transform itself.
  EXPECT_EQ(root->transform()->Find(""), nullptr);
  EXPECT_EQ(root->transform()->Find("b/inner/deep")->root(), root->transform());

  LogCapture log;
  EXPECT_EQ(root->transform()->GetChild(3), nullptr);
  EXPECT_EQ(log.Count("out of range"), 1);
}

TEST_F(TransformTest, RootsReorderInTheirScene) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->transform()->SetAsFirstSibling();
  EXPECT_THAT(SceneManager::GetActiveScene().GetRootGameObjects(), ElementsAre(b, a));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  Transform* t = GameObject::Create("Eye")->transform();
  t->SetPosition({1, 2, 3});
  // Seen from (1,2,3) these lie ahead, to the side, diagonally and straight up. The last is the
  // hard one: forward is parallel to world up, so their cross product is zero and cannot supply
  // the right axis.
  const Vec3 targets[] = {{1, 2, 10}, {-5, 2, 3}, {4, 6, -1}, {1, 9, 3}};
  for (Vec3 target : targets) {
    t->LookAt(target);
    ExpectNear(t->forward(), glm::normalize(target - t->position()));
    EXPECT_NEAR(glm::dot(t->right(), Vec3(0, 1, 0)), 0, kEps);  // no roll
  }
}

TEST_F(TransformTest, ReparentingUpdatesActivationBothWays) {
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* on = GameObject::Create("On");
  GameObject* child = GameObject::Create("Child");
  child->AddComponent<Recorder>(journal, "C");
  // Drops what adding the component recorded, so the final check sees only the effects of the two
  // moves.
  Take();
  child->transform()->SetParent(off->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  child->transform()->SetParent(on->transform());
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_THAT(Take(), ElementsAre("C.OnDisable", "C.OnEnable"));
}

}  // namespace
}  // namespace Engine::Testing
