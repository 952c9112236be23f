/*
 * Pins down the order in which a component's callbacks arrive while its object is created,
 * switched on and off, and stepped through frames. The tests attach Recorder components, which
 * append "label.Callback" to the fixture's journal, run frames with FrameLoop::RunFrame, and
 * compare what Take returns with an exact sequence. Take empties the journal, so an expectation
 * covers just what happened since the previous Take. Hooks let a recorder create objects,
 * deactivate its own object or throw from inside a callback. The last two tests check component
 * lookup and the layer range instead.
 */
#include "SceneTestSupport.h"

#include "engine/core/FrameLoop.h"
#include "engine/log/Log.h"

#include <stdexcept>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ComponentLifecycle = SceneTest;

TEST_F(ComponentLifecycle, AwakeAndOnEnableAtAddStartBeforeFirstUpdateThenUpdatesEachFrame) {
  FrameLoop loop;
  GameObject* object = GameObject::Create("Thing");
  object->AddComponent<Recorder>(journal, "A");
  // No frame has run yet, so both calls must come from within AddComponent.
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(ComponentLifecycle, InactiveObjectsAndParentsWakeOnFirstActivation) {
  FrameLoop loop;
  GameObject* parent = GameObject::Create("Parent");
  // The parent is off before the child exists, so the child is active by its own flag but not in
  // the hierarchy, and AddComponent must hold Awake back.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->AddComponent<Recorder>(journal, "C");
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  loop.RunFrame();
  EXPECT_THAT(Take(), IsEmpty());

  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_THAT(Take(), ElementsAre("C.Awake", "C.OnEnable"));
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("C.Start", "C.Update", "C.LateUpdate"));

  // A whole frame passes with the parent off. It adds nothing to the journal, so the OnDisable of
  // this call is followed directly by the OnEnable of the reactivation.
  parent->SetActive(false);
  loop.RunFrame();
  parent->SetActive(true);
  loop.RunFrame();
  // Awake and Start run once only.
  EXPECT_THAT(Take(), ElementsAre("C.OnDisable", "C.OnEnable", "C.Update", "C.LateUpdate"));
}

TEST_F(ComponentLifecycle, DisabledComponentAwakesButWaitsForEnableToStart) {
  FrameLoop loop;
  GameObject* object = GameObject::Create("Thing");
  // Switching the object off first lets the component be disabled before it wakes. On an active
  // object AddComponent would already have run Awake and OnEnable.
  object->SetActive(false);
  auto* recorder = object->AddComponent<Recorder>(journal, "A");
  recorder->SetEnabled(false);
  object->SetActive(true);
  loop.RunFrame();
  // Activating the object wakes even a disabled component; OnEnable and Start wait until it is
  // enabled as well.
  EXPECT_THAT(Take(), ElementsAre("A.Awake"));
  EXPECT_FALSE(recorder->isActiveAndEnabled());

  recorder->SetEnabled(true);
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));

  recorder->SetEnabled(false);
  loop.RunFrame();
  recorder->SetEnabled(true);
  recorder->SetEnabled(true);  // no change, no call
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(ComponentLifecycle, ObjectsMadeInAwakeStartAndUpdateJoinAtTheRightPass) {
  FrameLoop loop;
  Recorder::Hooks hooks;
  // Builds a hook that creates one recorded object. The label is captured by value because the
  // hook runs after spawn has returned.
  auto spawn = [this](const std::string& label) {
    return [this, label](Recorder&) {
      GameObject::Create(label)->AddComponent<Recorder>(journal, label);
    };
  };
  hooks.awake = spawn("FromAwake");
  hooks.start = spawn("FromStart");
  // Limits the spawning to the first Update. Without the flag the second frame would create
  // another object and lengthen the expected sequence.
  bool spawnedInUpdate = false;
  hooks.update = [&](Recorder& self) {
    if (!spawnedInUpdate) spawn("FromUpdate")(self);
    spawnedInUpdate = true;
  };
  GameObject::Create("Root")->AddComponent<Recorder>(journal, "A", hooks);
  // Note writes its line before calling the hook, so the new object's Awake and OnEnable land
  // between A.Awake and A.OnEnable.
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "FromAwake.Awake", "FromAwake.OnEnable", "A.OnEnable"));

  // An object made during the Start pass still gets its Start in that pass, after FromAwake, which
  // was created earlier. One made during the Update pass waits for the next frame's Start.
  loop.RunFrame();
  // Made during Update: awake at once, but no Start, Update or LateUpdate half-way.
  EXPECT_THAT(Take(), ElementsAre("A.Start", "FromStart.Awake", "FromStart.OnEnable",
                                  "FromAwake.Start", "FromStart.Start", "A.Update",
                                  "FromUpdate.Awake", "FromUpdate.OnEnable", "FromAwake.Update",
                                  "FromStart.Update", "A.LateUpdate", "FromAwake.LateUpdate",
                                  "FromStart.LateUpdate"));
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("FromUpdate.Start", "A.Update", "FromAwake.Update",
                                  "FromStart.Update", "FromUpdate.Update", "A.LateUpdate",
                                  "FromAwake.LateUpdate", "FromStart.LateUpdate",
                                  "FromUpdate.LateUpdate"));
}

TEST_F(ComponentLifecycle, UpdatesRunInCreationOrderAcrossObjects) {
  FrameLoop loop;
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  // Components are added in the order S1, F1, S2, which differs from both object creation order
  // and grouping by object. The expected sequence therefore shows that the components' own
  // creation order decides.
  second->AddComponent<Recorder>(journal, "S1");
  first->AddComponent<Recorder>(journal, "F1");
  second->AddComponent<Recorder>(journal, "S2");
  Take();
  loop.RunFrame();
  Journal updates;
  for (auto& line : Take()) {
    // The leading dot keeps LateUpdate out: "S1.LateUpdate" ends in "eUpdate", not ".Update".
    if (line.ends_with(".Update")) updates.push_back(line);
  }
  EXPECT_THAT(updates, ElementsAre("S1.Update", "F1.Update", "S2.Update"));
}

TEST_F(ComponentLifecycle, DeactivatingInAwakeSkipsOnEnableUntilReactivated) {
  FrameLoop loop;
  Recorder::Hooks hooks;
  // The object goes inactive before OnEnable is due. No OnDisable is expected either, since the
  // component was not yet enabled.
  hooks.awake = [](Recorder& self) { self.gameObject()->SetActive(false); };
  GameObject* object = GameObject::Create("Shy");
  object->AddComponent<Recorder>(journal, "A", hooks);
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("A.Awake"));
  object->SetActive(true);
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(ComponentLifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  FrameLoop loop;
  LogCapture log;
  Recorder::Hooks hooks;
  hooks.update = [](Recorder&) { throw std::runtime_error("boom"); };
  GameObject::Create("Faulty")->AddComponent<Recorder>(journal, "A", hooks);
  GameObject::Create("Fine")->AddComponent<Recorder>(journal, "B");
  Take();
  loop.RunFrame();
  // A.Update is present because Note records before the hook throws. The exception ends that one
  // callback: B still updates, and A still gets its LateUpdate in the same frame.
  EXPECT_THAT(Take(), ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                  "B.LateUpdate"));
  EXPECT_EQ(log.Count("Recorder.Update on 'Faulty': boom"), 1);
}

TEST_F(ComponentLifecycle, GetComponentFindsByBaseTypeAndInChildren) {
  struct Other : Component {};
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  GameObject* hidden = GameObject::Create("Hidden", root->transform());
  hidden->SetActive(false);
  auto* onHidden = hidden->AddComponent<Other>();
  auto* a = child->AddComponent<Recorder>(journal, "A");
  auto* b = child->AddComponent<Recorder>(journal, "B");

  EXPECT_EQ(child->GetComponent<Recorder>(), a);
  // Asking for the base type matches any component, and the first one added wins.
  EXPECT_EQ(child->GetComponent<Component>(), a);
  EXPECT_EQ(child->GetComponent<Other>(), nullptr);
  EXPECT_THAT(child->GetComponents<Recorder>(), ElementsAre(a, b));
  EXPECT_EQ(a->GetComponent<Recorder>(), a);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), a);
  // Inactive objects are skipped in a downward search unless the argument is true.
  EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Other>(true), onHidden);
  EXPECT_THAT(root->GetComponentsInChildren<Component>(true), ElementsAre(a, b, onHidden));
  EXPECT_EQ(child->GetComponentInParent<Other>(), nullptr);
  // The upward search starts at the object itself, and here it finds the component although the
  // object is inactive.
  EXPECT_EQ(hidden->GetComponentInParent<Other>(), onHidden);
}

TEST_F(ComponentLifecycle, LayerOutsideRangeIsRejected) {
  LogCapture log;
  GameObject* object = GameObject::Create("Thing");
  // The value 9 is accepted. The two that follow are each logged and leave the layer unchanged, so
  // it still reads 9.
  object->SetLayer(9);
  object->SetLayer(32);
  object->SetLayer(-1);
  EXPECT_EQ(object->layer(), 9);
  EXPECT_EQ(log.Count("is outside 0..31"), 2);
}

}  // namespace
}  // namespace Engine::Testing
