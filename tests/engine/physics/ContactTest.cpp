#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/core/SceneTestSupport.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing {
namespace {

// Writes each contact call as "label.Kind other" to a journal, and keeps the last collision.
class ContactRecorder : public Component {
public:
  ContactRecorder(Journal& into, std::string name) : journal(into), label(std::move(name)) {}

  Collision last;

protected:
  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }

private:
  void Note(const char* what, const Collision& c) {
    last = c;
    Note(what, *c.collider);
  }
  void Note(const char* what, Collider& other) {
    journal.push_back(label + "." + what + " " + other.gameObject()->name());
  }

  Journal& journal;
  std::string label;
};

class ContactTest : public SceneTest {
protected:
  ContactRecorder* Record(Component* on, const char* label) {
    return on->gameObject()->AddComponent<ContactRecorder>(journal, label);
  }
  // Runs steps and gives the calls they made, with runs of the same call shown once as "xN".
  Journal StepAndTake(int steps) {
    for (int i = 0; i < steps; ++i) Physics::Simulate(0.02f);
    Journal runs;
    int repeat = 0;
    for (const std::string& line : Take()) {
      if (!runs.empty() && runs.back().substr(0, runs.back().find(" x")) == line) {
        runs.back() = line + " x" + std::to_string(++repeat + 1);
      } else {
        runs.push_back(line);
        repeat = 0;
      }
    }
    return runs;
  }
};

using ::testing::ElementsAre;

TEST_F(ContactTest, ATriggerReportsABodyEnteringStayingAndLeaving) {
  // The plant's box sits on a child, as a chunk's plant triggers do.
  GameObject* chunk = GameObject::Create("Chunk");
  BoxCollider* plant = AddBox("Plant", {5, 0, 0}, {0, 0, 0}, {1, 1, 1}, chunk->transform());
  plant->isTrigger = true;
  Rigidbody* body = AddBody("Body", {-0.1f, 0, 0}, {1, 1, 1});
  body->useGravity = false;
  body->velocity = {10, 0, 0};
  Record(body, "B");
  Record(plant, "P");
  // 4.1 units apart face to face, 0.2 units a step: overlapping from the 21st step to the 30th.
  EXPECT_THAT(StepAndTake(20), ElementsAre());
  EXPECT_THAT(StepAndTake(1), ElementsAre("B.TriggerEnter Plant", "P.TriggerEnter Body"));
  // Calls alternate between the two sides each step.
  const Journal staying = StepAndTake(8);
  ASSERT_EQ(staying.size(), 16u);
  EXPECT_EQ(staying.front(), "B.TriggerStay Plant");
  EXPECT_EQ(staying.back(), "P.TriggerStay Body");
  EXPECT_THAT(StepAndTake(2), ElementsAre("B.TriggerStay Plant", "P.TriggerStay Body", "B.TriggerExit Plant",
                                          "P.TriggerExit Body"));
  EXPECT_THAT(StepAndTake(5), ElementsAre());
  EXPECT_NEAR(body->transform()->position().x, -0.1f + 36 * 0.2f, 1e-4f) << "a trigger does not slow a body";
}

TEST_F(ContactTest, DisabledAndDestroyedCollidersEndTheirPairsAtOnce) {
  BoxCollider* plant = AddBox("Plant", {0, 0, 0}, {0, 0, 0}, {2, 2, 2});
  plant->isTrigger = true;
  Rigidbody* body = AddBody("Body", {0, 0, 0}, {1, 1, 1});
  body->useGravity = false;
  Record(body, "B");
  Record(plant, "P");
  EXPECT_THAT(StepAndTake(2), ElementsAre("B.TriggerEnter Plant", "P.TriggerEnter Body", "B.TriggerStay Plant",
                                          "P.TriggerStay Body"));
  plant->SetEnabled(false);
  EXPECT_THAT(Take(), ElementsAre("B.TriggerExit Plant", "P.TriggerExit Body")) << "at once";
  EXPECT_THAT(StepAndTake(2), ElementsAre());
  plant->SetEnabled(true);
  EXPECT_THAT(StepAndTake(1), ElementsAre("B.TriggerEnter Plant", "P.TriggerEnter Body"));

  // A destroyed plant: the body hears it go, and nothing is called about it afterwards.
  DestroyImmediate(plant->gameObject());
  EXPECT_THAT(Take(), ElementsAre("B.TriggerExit Plant", "P.TriggerExit Body"));
  EXPECT_THAT(StepAndTake(2), ElementsAre());

  // A body destroyed inside a trigger: the trigger hears it leave.
  BoxCollider* second = AddBox("Second", {0, 0, 0}, {0, 0, 0}, {2, 2, 2});
  second->isTrigger = true;
  Record(second, "S");
  EXPECT_THAT(StepAndTake(1), ElementsAre("B.TriggerEnter Second", "S.TriggerEnter Body"));
  DestroyImmediate(body->gameObject());
  EXPECT_THAT(Take(), ElementsAre("B.TriggerExit Second", "S.TriggerExit Body"));
  EXPECT_THAT(StepAndTake(2), ElementsAre());
}

TEST_F(ContactTest, ACallThatDestroysTheOtherSideStopsLaterCallsAboutIt) {
  BoxCollider* plant = AddBox("Plant", {0, 0, 0}, {0, 0, 0}, {2, 2, 2});
  plant->isTrigger = true;
  BoxCollider* herb = AddBox("Herb", {0, 0, 0}, {0, 0, 0}, {2, 2, 2});
  herb->isTrigger = true;
  Record(plant, "P");
  Record(herb, "H");
  // The body eats what it enters: its first call destroys the plant and the herb.
  class Eater : public Component {
  protected:
    void OnTriggerEnter(Collider& other) override { DestroyImmediate(other.gameObject()); }
  };
  Rigidbody* body = AddBody("Body", {0, 0, 0}, {1, 1, 1});
  body->useGravity = false;
  body->gameObject()->AddComponent<Eater>();
  Record(body, "B");
  Journal calls = StepAndTake(3);
  // Each pair ends with the Exit sent as its trigger was destroyed (inside the Eater's call,
  // so before the recorder's Enter, which is then skipped), and nothing names them afterwards.
  std::sort(calls.begin(), calls.end());
  EXPECT_THAT(calls, ElementsAre("B.TriggerExit Herb", "B.TriggerExit Plant", "H.TriggerExit Body",
                                 "P.TriggerExit Body"));
  EXPECT_EQ(body->world()->colliders().size(), 1u);
}

TEST_F(ContactTest, ABodyWithATriggerBoxPassesThroughAndReportsWhatItOverlaps) {
  AddBox("Wall", {3, 0, 0}, {0, 0, 0}, {1, 4, 4});
  Rigidbody* ghost = AddBody("Ghost", {0, 0, 0}, {1, 1, 1});
  ghost->box()->isTrigger = true;
  ghost->useGravity = false;
  ghost->velocity = {10, 0, 0};
  Record(ghost, "G");
  const Journal calls = StepAndTake(30);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "G.TriggerEnter Wall");
  EXPECT_EQ(calls[1].rfind("G.TriggerStay Wall x", 0), 0u) << calls[1];
  EXPECT_EQ(calls[2], "G.TriggerExit Wall");
  EXPECT_NEAR(ghost->transform()->position().x, 6, 1e-4f);
}

TEST_F(ContactTest, ABodyLandingAndLeavingReportsCollisionsToBothSides) {
  VoxelCollider* floor = AddGrid("Floor", {0, 0, 0}, {-2, 0, -2}, {5, 1, 5}, Slab({-2, 0, -2}, {2, 0, 2}));
  Rigidbody* body = AddBody("Body", {0, 1.5f, 0}, {1, 1, 1});  // 0.5 above the floor
  ContactRecorder* onBody = Record(body, "B");
  ContactRecorder* onFloor = Record(floor, "F");
  EXPECT_THAT(StepAndTake(1), ElementsAre());
  const Journal landing = StepAndTake(30);
  ASSERT_GE(landing.size(), 2u);
  EXPECT_EQ(landing[0], "B.CollisionEnter Floor");
  EXPECT_EQ(landing[1], "F.CollisionEnter Body");
  for (size_t i = 2; i < landing.size(); ++i) {
    EXPECT_EQ(landing[i], i % 2 == 0 ? "B.CollisionStay Floor" : "F.CollisionStay Body");
  }
  EXPECT_EQ(onBody->last.collider, floor);
  EXPECT_EQ(onBody->last.rigidbody, nullptr);
  EXPECT_EQ(onBody->last.normal, Vec3(0, 1, 0));
  EXPECT_NEAR(onBody->last.point.y, 0.5f, 1e-4f);
  EXPECT_EQ(onFloor->last.collider, body->box());
  EXPECT_EQ(onFloor->last.rigidbody, body);
  EXPECT_EQ(onFloor->last.normal, Vec3(0, -1, 0));

  body->velocity = {0, 5, 0};
  EXPECT_THAT(StepAndTake(1), ElementsAre("B.CollisionExit Floor", "F.CollisionExit Body"));

  // Onto another body: the collision names it.
  Rigidbody* crate = AddBody("Crate", {3, 1, 0}, {1, 1, 1});
  crate->isKinematic = true;
  body->transform()->SetPosition({3, 2.5f, 0});
  body->velocity = Vec3(0);
  StepAndTake(40);
  EXPECT_EQ(onBody->last.collider, crate->box());
  EXPECT_EQ(onBody->last.rigidbody, crate);
  EXPECT_NEAR(body->transform()->position().y, 2, 1e-4f);
}

}  // namespace
}  // namespace Engine::Testing
