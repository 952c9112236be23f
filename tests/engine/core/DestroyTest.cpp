/*
 * Checks when destroyed objects really go, and what their components and handles see on the way.
 * Destroy queues its target, and the frame loop works through the queue after the EndOfFrame
 * callbacks; DestroyImmediate finishes before it returns. Recorder journals show the callback
 * order, while Handle objects act as witnesses, because a raw pointer must not be followed once
 * its object is gone and a handle reads as null instead. Scene root counts confirm that nothing is
 * left behind.
 */
#include "SceneTestSupport.h"

#include "engine/core/Destroy.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Handle.h"

#include <atomic>
#include <thread>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DestroyTest = SceneTest;

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrameAndSkipsTheRestOfItsUpdates) {
  FrameLoop loop;
  // Captured by reference and assigned before the first frame. Killer is created first, so its
  // Update runs before the target's and can cut that one off.
  GameObject* target = nullptr;
  Recorder::Hooks killer;
  killer.update = [&](Recorder&) { Destroy(target); };
  GameObject::Create("Killer")->AddComponent<Recorder>(journal, "K", killer);
  target = GameObject::Create("Target");
  target->AddComponent<Recorder>(journal, "T");
  GameObject* child = GameObject::Create("Child", target->transform());
  child->AddComponent<Recorder>(journal, "C");
  Handle<GameObject> targetHandle(target);
  Handle<Recorder> childPart(child->GetComponent<Recorder>());
  Take();

  bool aliveAtEndOfFrame = false;
  // The probe runs after all the updates but before the queued destroys, so the handle must still
  // be alive here.
  loop.AddCallback(FramePhase::EndOfFrame, "probe", [&] {
    aliveAtEndOfFrame = targetHandle.IsAlive();
    journal.push_back("EndOfFrame");
  });
  loop.RunFrame();
  EXPECT_TRUE(aliveAtEndOfFrame);
  // The whole tree is disabled before any of it sees OnDestroy.
  EXPECT_THAT(Take(), ElementsAre("K.Start", "T.Start", "C.Start", "K.Update", "K.LateUpdate",
                                  "EndOfFrame", "T.OnDisable", "C.OnDisable", "T.OnDestroy",
                                  "C.OnDestroy"));
  EXPECT_FALSE(targetHandle);
  EXPECT_EQ(targetHandle.Get(), nullptr);
  EXPECT_EQ(childPart.Get(), nullptr);
  // Only Killer remains. The child was not a root, and it went with its parent.
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

TEST_F(DestroyTest, ObjectsJoiningADoomedTreeGoWithIt) {
  FrameLoop loop;
  GameObject* doomed = GameObject::Create("Doomed");
  GameObject* mover = GameObject::Create("Mover");
  mover->AddComponent<Recorder>(journal, "M");
  loop.RunFrame();
  Take();
  Destroy(doomed);
  // An object created under a doomed parent still wakes at once, but it gets no Start, and
  // OnDisable and OnDestroy follow at the end of the frame.
  GameObject::Create("Late", doomed->transform())->AddComponent<Recorder>(journal, "L");
  // This object had already started. Moving it under the doomed parent is enough to stop its
  // updates and to destroy it with the tree.
  mover->transform()->SetParent(doomed->transform());
  loop.RunFrame();
  // Neither updates for the rest of the frame; both are destroyed with the tree.
  EXPECT_THAT(Take(), ElementsAre("L.Awake", "L.OnEnable", "L.OnDisable", "M.OnDisable",
                                  "L.OnDestroy", "M.OnDestroy"));
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
  FrameLoop loop;
  GameObject* object = GameObject::Create("Object");
  auto* doomed = object->AddComponent<Recorder>(journal, "D");
  object->AddComponent<Recorder>(journal, "K");
  Handle<Recorder> doomedHandle(doomed);
  Handle<GameObject> objectHandle(object);
  Take();
  // Destroyed before its first frame, the component gets no Start. It was enabled when added,
  // though, so OnDisable still comes before OnDestroy.
  Destroy(doomed);
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("K.Start", "K.Update", "K.LateUpdate", "D.OnDisable",
                                  "D.OnDestroy"));
  EXPECT_FALSE(doomedHandle);
  EXPECT_TRUE(objectHandle);
  EXPECT_THAT(object->GetComponents<Recorder>().size(), 1u);
}

TEST_F(DestroyTest, ObjectsThatNeverWokeGetNoCallbacks) {
  FrameLoop loop;
  GameObject* sleeper = GameObject::Create("Sleeper");
  // Inactive before the component is added, so Awake does not run, and without Awake there is no
  // OnDestroy either.
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>(journal, "S");
  Handle<GameObject> handle(sleeper);
  Destroy(sleeper);
  Destroy(sleeper);  // twice is harmless
  Destroy(static_cast<GameObject*>(nullptr));
  loop.RunFrame();
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(handle);
}

TEST_F(DestroyTest, DestroysQueuedByOnDestroyRunTheSameFrame) {
  FrameLoop loop;
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<Recorder>(journal, "B");
  Recorder::Hooks chain;
  // This queues the second object while the first is being destroyed. The queue has to be worked
  // until it is empty; going over a snapshot of it would leave the second object alive until the
  // next frame.
  chain.onDestroy = [&](Recorder&) { Destroy(second); };
  GameObject* first = GameObject::Create("First");
  first->AddComponent<Recorder>(journal, "A", chain);
  Handle<GameObject> secondHandle(second);
  Destroy(first);
  loop.RunFrame();
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(DestroyTest, DestroyImmediateRunsTheCallbacksAtOnce) {
  GameObject* object = GameObject::Create("Object");
  object->AddComponent<Recorder>(journal, "A");
  Handle<GameObject> handle(object);
  Take();
  DestroyImmediate(object);
  // There is no frame loop in this test, so the callbacks can only have come from the call itself.
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnDestroy"));
  EXPECT_FALSE(handle);
}

TEST_F(DestroyTest, DestroyImmediateDuringAnUpdatePassIsSafe) {
  FrameLoop loop;
  GameObject* victim = nullptr;
  Recorder::Hooks hooks;
  // The victim sits between Killer and After in the running pass. Removing it must neither skip Z
  // nor let V be updated, and the later LateUpdate pass must leave it out too.
  hooks.update = [&](Recorder&) { DestroyImmediate(victim); };
  GameObject::Create("Killer")->AddComponent<Recorder>(journal, "K", hooks);
  victim = GameObject::Create("Victim");
  victim->AddComponent<Recorder>(journal, "V");
  GameObject::Create("After")->AddComponent<Recorder>(journal, "Z");
  Take();
  loop.RunFrame();
  EXPECT_THAT(Take(), ElementsAre("K.Start", "V.Start", "Z.Start", "K.Update", "V.OnDisable",
                                  "V.OnDestroy", "Z.Update", "K.LateUpdate", "Z.LateUpdate"));
}

TEST_F(DestroyTest, HandlesReadGoneFromAnotherThread) {
  GameObject* object = GameObject::Create("Watched");
  auto* part = object->AddComponent<Recorder>(journal, "A");
  Handle<GameObject> objectHandle(object);
  Handle<Recorder> partHandle(part);
  EXPECT_EQ(objectHandle.Get(), object);
  EXPECT_TRUE(objectHandle == Handle<GameObject>(object));
  EXPECT_FALSE(Handle<GameObject>());

  // Hands the turns over: the reader sets 1 once it has seen the handles alive, and the main
  // thread sets 2 once the object is gone.
  std::atomic<int> stage{0};
  bool aliveBefore = false;
  bool aliveAfter = true;
  // The reader works on its own copies of the handles, so copies must notice the destruction as
  // well.
  std::thread reader([&, objectCopy = objectHandle, partCopy = partHandle] {
    aliveBefore = objectCopy.IsAlive() && static_cast<bool>(partCopy);
    stage.store(1);
    while (stage.load() != 2) std::this_thread::yield();
    // Joined with "or", so the result is false only when both handles read as gone.
    aliveAfter = objectCopy.IsAlive() || partCopy.IsAlive();
  });
  while (stage.load() != 1) std::this_thread::yield();
  Destroy(object);
  // Destroy has only queued the object. This frame carries it out and must finish before stage
  // becomes 2, or the reader could still find the handles alive.
  FrameLoop().RunFrame();
  stage.store(2);
  reader.join();
  // The flags are plain bools, so they are read only after join has ended the reader.
  EXPECT_TRUE(aliveBefore);
  EXPECT_FALSE(aliveAfter);
}

// Reaching through a dead handle is a programming error: debug builds stop at it with a message.
TEST_F(DestroyTest, ReachingThroughADeadHandleAssertsInDebugBuilds) {
  GameObject* object = GameObject::Create("Doomed");
  Handle<GameObject> handle(object);
  DestroyImmediate(object);
  EXPECT_EQ(handle.Get(), nullptr);
  // With NDEBUG defined, the macro just runs the statement and expects no death, so there the
  // operator has to return normally.
  EXPECT_DEBUG_DEATH((void)handle.operator->(), "the target is destroyed");
}

}  // namespace
}  // namespace Engine::Testing
