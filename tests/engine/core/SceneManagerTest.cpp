/*
 * Tests how scenes are registered, loaded, kept and searched. A load request only takes effect at
 * the end of a frame, so the tests request a load, run the loop and then look at the journal, the
 * active scene and GameObject::Find. The asynchronous variant splits this into building and
 * activating, with the new scene asleep in between. Objects marked DontDestroyOnLoad live in a
 * second scene that loads leave alone.
 */
#include "SceneTestSupport.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Handle.h"
#include "engine/log/Log.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Supplies two small scenes and a loop. Each scene ends up with two roots: for index 0 these are
// "MenuObject", which is recorded, and "MenuExtra", which is not.
class SceneManagerTest : public SceneTest {
protected:
  // Registers scenes 0 and 1, each with one recorded object named after the scene.
  void SetUp() override {
    // Has to come first: the base resets SceneManager, which also forgets registered scenes.
    SceneTest::SetUp();
    for (int index : {0, 1}) {
      const std::string name = index == 0 ? "Menu" : "Game";
      // The builder runs at load time, long after this loop has ended, so it captures the name by
      // value.
      SceneManager::RegisterScene(index, name, [this, name](Scene& scene) {
        journal.push_back("build " + name);
        GameObject* object = scene.CreateGameObject(name + "Object");
        object->AddComponent<Recorder>(journal, name);
        // Made without a parent while building: still lands in the scene being built.
        GameObject::Create(name + "Extra");
      });
    }
  }

  FrameLoop loop;
};

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
  std::vector<std::string> loaded;
  const int id = SceneManager::SubscribeSceneLoaded([&](Scene& s) { loaded.push_back(s.name()); });
  SceneManager::LoadScene(0);
  // The request is only queued, so the scene from the reset is still active.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  loop.RunFrame();
  // Awake comes after the build entry, and the new scene gets no Start or Update in the frame that
  // loads it.
  EXPECT_THAT(Take(), ElementsAre("build Menu", "Menu.Awake", "Menu.OnEnable"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);
  EXPECT_THAT(loaded, ElementsAre("Menu"));

  SceneManager::LoadScene(1);
  loop.RunFrame();
  // The old scene goes before the new one is built.
  EXPECT_THAT(Take(), ElementsAre("Menu.Start", "Menu.Update", "Menu.LateUpdate", "Menu.OnDisable",
                                  "Menu.OnDestroy", "build Game", "Game.Awake", "Game.OnEnable"));
  EXPECT_EQ(GameObject::Find("MenuObject"), nullptr);
  EXPECT_NE(GameObject::Find("GameExtra"), nullptr);

  // The third load happens without the subscriber, so the list stays at two names.
  SceneManager::UnsubscribeSceneLoaded(id);
  SceneManager::LoadScene(0);
  loop.RunFrame();
  EXPECT_THAT(loaded, ElementsAre("Menu", "Game"));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager::LoadScene(0);
  loop.RunFrame();
  Take();

  auto operation = SceneManager::LoadSceneAsync(1);
  ASSERT_NE(operation, nullptr);
  EXPECT_FLOAT_EQ(operation->progress(), 0);
  // Must be set before a frame runs; with activation allowed, the first frame would finish the
  // load.
  operation->SetAllowSceneActivation(false);
  // The build happens in the first of these frames. The other two show that a held load neither
  // builds again nor moves its progress on.
  for (int frame = 0; frame < 3; ++frame) {
    loop.RunFrame();
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  }
  // Built once, asleep; the old scene kept running.
  EXPECT_THAT(Take(), ElementsAre("Menu.Start", "Menu.Update", "Menu.LateUpdate", "build Game",
                                  "Menu.Update", "Menu.LateUpdate", "Menu.Update",
                                  "Menu.LateUpdate"));
  // "GameObject" is the name "Game" + "Object", the recorded root of scene 1. It exists by now,
  // but Find does not see it while its scene is waiting.
  EXPECT_EQ(GameObject::Find("GameObject"), nullptr);

  operation->SetAllowSceneActivation(true);
  // The old scene still gets its full frame before it is torn down. No second "build Game"
  // appears, because activation only wakes what was already built.
  loop.RunFrame();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1);
  EXPECT_THAT(Take(), ElementsAre("Menu.Update", "Menu.LateUpdate", "Menu.OnDisable",
                                  "Menu.OnDestroy", "Game.Awake", "Game.OnEnable"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(SceneManagerTest, AsyncLoadWithActivationAllowedFinishesInOneFrame) {
  auto operation = SceneManager::LoadSceneAsync(0);
  loop.RunFrame();
  EXPECT_TRUE(operation->isDone());
  EXPECT_THAT(Take(), ElementsAre("build Menu", "Menu.Awake", "Menu.OnEnable"));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveLoads) {
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Recorder>(journal, "K");
  GameObject* child = GameObject::Create("Child", keeper->transform());
  GameObject* loose = GameObject::Create("Loose");
  GameObject* looseChild = GameObject::Create("LooseChild", loose->transform());
  Handle<GameObject> looseChildHandle(looseChild);
  SceneManager::DontDestroyOnLoad(keeper);
  {
    LogCapture log;
    // The call is refused because the object has a parent. It stays in the active scene and is
    // destroyed by the first load.
    SceneManager::DontDestroyOnLoad(looseChild);
    EXPECT_EQ(log.Count("is not a root object"), 1);
  }
  // Moving a root takes its children along.
  EXPECT_EQ(child->scene(), keeper->scene());
  EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");

  // Three loads take three frames, so the keeper shows three Update and LateUpdate pairs but a
  // single Awake and Start.
  for (int index : {0, 1, 0}) {
    SceneManager::LoadScene(index);
    loop.RunFrame();
  }
  EXPECT_FALSE(looseChildHandle);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(GameObject::Find("Keeper/Child"), child);
  Journal kept;
  for (auto& line : Take()) {
    if (line.starts_with("K.")) kept.push_back(line);
  }
  EXPECT_THAT(kept, ElementsAre("K.Awake", "K.OnEnable", "K.Start", "K.Update", "K.LateUpdate",
                                "K.Update", "K.LateUpdate", "K.Update", "K.LateUpdate"));
  // The two are the active scene and the one holding the kept objects.
  EXPECT_EQ(SceneManager::GetLoadedScenes().size(), 2u);
}

TEST_F(SceneManagerTest, UnknownBuildIndexIsLoggedAndIgnored) {
  LogCapture log;
  SceneManager::LoadScene(7);
  // The asynchronous form reports failure by returning null, so callers must check it before use.
  EXPECT_EQ(SceneManager::LoadSceneAsync(8), nullptr);
  loop.RunFrame();
  EXPECT_EQ(log.Count("no scene has build index"), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(SceneManagerTest, LoadsRequestedTogetherAreServedInOrder) {
  std::vector<std::string> loaded;
  SceneManager::SubscribeSceneLoaded([&](Scene& s) { loaded.push_back(s.name()); });
  SceneManager::LoadScene(1);
  SceneManager::LoadScene(0);
  loop.RunFrame();
  // Both loads are served in one frame: Game is built and announced, then replaced by Menu.
  EXPECT_THAT(loaded, ElementsAre("Game", "Menu"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  EXPECT_EQ(GameObject::Find("GameObject"), nullptr);
}

TEST_F(SceneManagerTest, FindSeesActiveObjectsOfLoadedScenesOnly) {
  GameObject* a = GameObject::Create("Crate");
  a->SetTag("Loot");
  GameObject* b = GameObject::Create("Crate", a->transform());
  b->SetTag("Loot");
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetTag("Loot");
  hidden->SetActive(false);
  GameObject* kept = GameObject::Create("Kept");
  kept->SetTag("Loot");
  SceneManager::DontDestroyOnLoad(kept);

  // Both objects carry the same name; the plain name gives the outer one, and a path is needed to
  // reach the inner one.
  EXPECT_EQ(GameObject::Find("Crate"), a);
  EXPECT_EQ(GameObject::Find("Crate/Crate"), b);
  EXPECT_EQ(GameObject::Find("/Crate"), a);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Loot"), a);
  EXPECT_EQ(GameObject::FindWithTag("None"), nullptr);
  // Matches from the active scene come before those from the kept scene, and a parent comes before
  // its child. The inactive object is left out.
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Loot"), ElementsAre(a, b, kept));
  // This also hides the child, whose own flag is unchanged, because the search goes by activity in
  // the hierarchy.
  a->SetActive(false);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Loot"), ElementsAre(kept));
  EXPECT_EQ(GameObject::Find("Crate/Crate"), nullptr);
}

TEST_F(SceneManagerTest, ResetTearsEverythingDownWithCallbacks) {
  SceneManager::LoadScene(0);
  loop.RunFrame();
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Recorder>(journal, "K");
  SceneManager::DontDestroyOnLoad(keeper);
  Take();
  SceneManager::Reset();
  // The active scene is torn down before the kept objects.
  EXPECT_THAT(Take(), ElementsAre("Menu.OnDisable", "Menu.OnDestroy", "K.OnDisable", "K.OnDestroy"));
  EXPECT_FALSE(SceneManager::HasScene(0));
  // A reset still leaves an active scene to ask, and it is empty.
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
