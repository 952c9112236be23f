/*
 * Covers making objects from templates and recycling them through a pool. A Template is a callable
 * that builds a tree in the scene it is given and returns the root; Instantiate runs it, places
 * the result and then wakes it. TemplateObject keeps one built tree asleep as a source for copies,
 * and ObjectPool parks idle objects under its own root. The crate's Awake hook notes its position,
 * which is how the tests tell placing before waking from placing after it.
 */
#include "SceneTestSupport.h"

#include "engine/core/Destroy.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateObject.h"
#include "engine/log/Log.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TemplateAndPoolTest : public SceneTest {
protected:
  // A "Crate" with a recorded component and a "Lid" child; Awake notes where the crate is.
  Template Crate() {
    // The lambda reaches the journal and the position list through the fixture, so a template must
    // not be run after its test has ended. Each run makes a fresh crate.
    return [this](Scene& scene) {
      GameObject* root = scene.CreateGameObject("Crate");
      Recorder::Hooks hooks;
      hooks.awake = [this](Recorder& self) { awakePositions.push_back(self.transform()->position()); };
      root->AddComponent<Recorder>(journal, "Crate", hooks);
      GameObject::Create("Lid", root->transform())->transform()->SetLocalPosition({0, 1, 0});
      return root;
    };
  }

  std::vector<Vec3> awakePositions;
};

TEST_F(TemplateAndPoolTest, InstantiatePlacesTheTreeBeforeItWakes) {
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->transform()->SetPosition({10, 0, 0});
  // The shelf is moved and turned so that world and local placement differ. Read as a local
  // position, (12, 0, 0) would be turned to (0, 0, -12) and end up near (10, 0, -12).
  shelf->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  const Quat turn = glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0));

  GameObject* loose = Instantiate(Crate(), {1, 2, 3}, turn);
  GameObject* shelved = Instantiate(Crate(), {12, 0, 0}, turn, shelf->transform());
  ASSERT_NE(loose, nullptr);
  ASSERT_NE(shelved, nullptr);
  EXPECT_EQ(loose->scene(), &SceneManager::GetActiveScene());
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  EXPECT_EQ(shelved->transform()->parent(), shelf->transform());
  ASSERT_EQ(awakePositions.size(), 2u);
  EXPECT_NEAR(glm::distance(awakePositions[0], Vec3(1, 2, 3)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(awakePositions[1], Vec3(12, 0, 0)), 0, 1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(shelved->transform()->rotation(), turn)), 1, 1e-4f);
  EXPECT_NE(shelved->transform()->Find("Lid"), nullptr);
  EXPECT_THAT(Take(), ElementsAre("Crate.Awake", "Crate.OnEnable", "Crate.Awake", "Crate.OnEnable"));
}

TEST_F(TemplateAndPoolTest, FailingTemplatesGiveNull) {
  LogCapture log;
  EXPECT_EQ(Instantiate([](Scene&) { return static_cast<GameObject*>(nullptr); }), nullptr);
  EXPECT_EQ(Instantiate([](Scene& s) -> GameObject* {
              // This object exists when the template throws. Instantiate has to clear it away,
              // which the root count of 0 confirms.
              s.CreateGameObject("Half");
              throw std::runtime_error("no mesh");
            }),
            nullptr);
  EXPECT_EQ(Instantiate(Template{}), nullptr);
  // The null result and the empty template share this message, which makes two.
  EXPECT_EQ(log.Count("the template made no object"), 2);
  EXPECT_EQ(log.Count("the template failed: no mesh"), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

// A template kept as an object never wakes and is not in the loaded scenes; copies made from
// any of its root's components are live, placed before they wake, and are not templates.
TEST_F(TemplateAndPoolTest, ATemplateObjectSleepsAndItsComponentsMakeLiveCopies) {
  FrameLoop loop;
  const std::shared_ptr<TemplateObject> crate = TemplateObject::Build(Crate());
  ASSERT_NE(crate, nullptr);
  const Recorder* kept = crate->Root().GetComponent<Recorder>();
  ASSERT_NE(kept, nullptr);
  // Of leads from a component of the sleeping tree back to the TemplateObject that owns it.
  EXPECT_EQ(TemplateObject::Of(*kept), crate.get());
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
  loop.RunFrame();
  // Even after a frame the journal is empty, so building and keeping the template woke nothing.
  EXPECT_THAT(Take(), IsEmpty());

  // glm takes w first, so this quaternion is the identity rotation.
  GameObject* copy = Instantiate(*kept, {4, 5, 6}, Quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &crate->Root());
  EXPECT_EQ(copy->scene(), &SceneManager::GetActiveScene());
  EXPECT_NE(copy->transform()->Find("Lid"), nullptr);
  // A single entry means that only the copy has woken, not the template.
  ASSERT_EQ(awakePositions.size(), 1u);
  EXPECT_NEAR(glm::distance(awakePositions[0], Vec3(4, 5, 6)), 0, 1e-4f);
  EXPECT_THAT(Take(), ElementsAre("Crate.Awake", "Crate.OnEnable"));

  // A live object's component leads to no template.
  const Recorder* live = copy->GetComponent<Recorder>();
  EXPECT_EQ(TemplateObject::Of(*live), nullptr);
  LogCapture log;
  EXPECT_EQ(Instantiate(*live, {0, 0, 0}, Quat(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(log.Count("\"Crate\" is not a template's object"), 1);
  EXPECT_EQ(TemplateObject::Build(Template{}), nullptr);
  EXPECT_EQ(log.Count("the template made no object"), 1);
}

TEST_F(TemplateAndPoolTest, PoolReusesObjectsAndParksThemUnderItsRoot) {
  FrameLoop loop;
  ObjectPool pool(Crate(), "CratePool");
  GameObject* first = pool.Get({1, 0, 0}, Quat(1, 0, 0, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(first->transform()->parent(), nullptr);
  loop.RunFrame();
  Take();

  pool.Release(first);
  // If this call counted, the idle count would be 2 and one object could be handed out twice.
  pool.Release(first);  // already idle: ignored
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->transform()->parent(), pool.root());
  EXPECT_EQ(pool.idleCount(), 1);
  loop.RunFrame();
  // Parking only disables the object; it is not destroyed, and it gets no updates while idle.
  EXPECT_THAT(Take(), ElementsAre("Crate.OnDisable"));

  GameObject* holder = GameObject::Create("Holder");
  GameObject* again = pool.Get({5, 5, 5}, Quat(1, 0, 0, 0), holder->transform());
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->transform()->parent(), holder->transform());
  // The position given to Get must be applied again on reuse, or the object would keep the place
  // of its earlier use.
  EXPECT_NEAR(glm::distance(again->transform()->position(), Vec3(5, 5, 5)), 0, 1e-4f);
  EXPECT_EQ(pool.idleCount(), 0);
  loop.RunFrame();
  // Woken again, not made again.
  EXPECT_THAT(Take(), ElementsAre("Crate.OnEnable", "Crate.Update", "Crate.LateUpdate"));

  // The one idle object is in use again, so the pool has to build another.
  GameObject* second = pool.Get({0, 0, 0}, Quat(1, 0, 0, 0));
  EXPECT_NE(second, first);
}

TEST_F(TemplateAndPoolTest, PrewarmedObjectsSleepUntilTaken) {
  ObjectPool pool(Crate(), "CratePool");
  pool.Prewarm(3);
  EXPECT_EQ(pool.idleCount(), 3);
  EXPECT_EQ(pool.root()->childCount(), 3);
  EXPECT_THAT(Take(), IsEmpty());
  pool.Get({0, 0, 0}, Quat(1, 0, 0, 0));
  // Taking one object wakes that one alone; the remaining two stay asleep.
  EXPECT_THAT(Take(), ElementsAre("Crate.Awake", "Crate.OnEnable"));
  EXPECT_EQ(pool.idleCount(), 2);
}

TEST_F(TemplateAndPoolTest, IdleObjectsDestroyedElsewhereAreDropped) {
  ObjectPool pool(Crate(), "CratePool");
  pool.Prewarm(2);
  // Destroys a parked object without telling the pool, which must notice by itself.
  DestroyImmediate(pool.root()->GetChild(0)->gameObject());
  EXPECT_EQ(pool.idleCount(), 1);
  // The first Get can reuse the survivor. The second finds nothing idle and has to build a new
  // object, not hand out the destroyed one.
  GameObject* a = pool.Get({0, 0, 0}, Quat(1, 0, 0, 0));
  GameObject* b = pool.Get({0, 0, 0}, Quat(1, 0, 0, 0));
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_NE(a, b);
}

TEST_F(TemplateAndPoolTest, DestroyingThePoolTakesItsIdleObjectsOnly) {
  GameObject* inUse = nullptr;
  Handle<GameObject> idle;
  {
    ObjectPool pool(Crate(), "CratePool");
    inUse = pool.Get({0, 0, 0}, Quat(1, 0, 0, 0));
    // The first object is still out, so this Get builds a second one, which goes straight back as
    // idle.
    pool.Release(pool.Get({0, 0, 0}, Quat(1, 0, 0, 0)));
    idle = Handle<GameObject>(pool.root()->GetChild(0)->gameObject());
  }
  // No frame has run since the pool went out of scope, so its destructor must destroy the idle
  // objects at once.
  EXPECT_FALSE(idle);
  // The object in use is the sole root left, so the pool's own root is gone too.
  EXPECT_THAT(SceneManager::GetActiveScene().GetRootGameObjects(), ElementsAre(inUse));
}

}  // namespace
}  // namespace Engine::Testing
