/*
 * Runs the ReadData coroutine against shipped, handmade and absent asset bundles and looks at what
 * the structure registry then holds under "castle". Scheduler::Start runs the coroutine up to its
 * first wait, so most tests check the registry and the log right after it, without a frame in
 * between. The registry is static and outlasts a test, so each test begins and ends with it
 * cleared. The last test uses the registry from two threads.
 */
#include "game/world/structure/ReadStructData.h"

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/files/ArchiveTestSupport.h"
#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"
#include "game/GameTestSupport.h"
#include "game/scenes/GameScenes.h"
#include "game/world/structure/SerializableDictionary.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "support/TempFolder.h"

namespace Qub {
namespace {

// The path of the castle inside a bundle. ReadData's messages about a bad file begin with it, so
// the log checks build on it too.
const std::string kCastle = "Assets/Res/MainBundle/StructureData/castle.json";

class ReadStructDataTest : public Testing::GameTest {
protected:
  // A castle left by an earlier test would make Add refuse the next one, so the registry is
  // emptied here as well as in TearDown.
  void SetUp() override {
    GameTest::SetUp();
    ReadStructData::Clear();
  }
  void TearDown() override {
    ReadStructData::Clear();
    GameTest::TearDown();
  }

  // An asset system over one bundle holding castle.json with this text.
  void BundleWithCastle(const std::string& text) {
    ::Testing::WriteBytes(folder / "Resources" / "AssetBundleConfig.json", R"({"paths":["Test.zip"]})");
    // The config names Test.zip, which is written to StreamingAssets. Both files exist before the
    // asset system is added, so it finds them whenever it reads.
    std::filesystem::create_directories(folder / "StreamingAssets");
    Engine::Testing::WriteZip(folder / "StreamingAssets" / "Test.zip", {{kCastle, text}});
    Engine::GameObject::Create("AssetSystem")
        ->AddComponent<Lumo::AssetSystem>(folder / "Resources", folder / "StreamingAssets");
  }

  ::Testing::TempFolder folder{"qub-structures"};
};

TEST_F(ReadStructDataTest, RegistersTheShippedCastleBeforeItsFirstWait) {
  Engine::GameObject::Create("AssetSystem")->AddComponent<Lumo::AssetSystem>(QUB_RESOURCES_DIR, QUB_STREAMING_ASSETS_DIR);
  Engine::Scheduler::Start(ReadStructData::ReadData(), "ReadData");
  const auto castle = ReadStructData::Get("castle");
  ASSERT_NE(castle, nullptr);
  // The castle is registered, yet the coroutine is still waiting; one frame lets it finish.
  EXPECT_EQ(Engine::Scheduler::ActiveCount(), 1);
  RunFrames(1);
  EXPECT_EQ(Engine::Scheduler::ActiveCount(), 0);

  std::ifstream in(std::string(QUB_ASSETS_SOURCE_DIR) + "/MainBundle/StructureData/castle.json");
  std::stringstream text;
  text << in.rdbuf();
  // If the source file could not be opened, the text is empty and the parse fails, which stops the
  // test at the next line.
  const auto file = SerializableDictionary::FromJson(text.str(), "castle.json");
  ASSERT_TRUE(file);
  // ToDictionary gives no value when a position repeats, and that would compare unequal too.
  EXPECT_EQ(file->ToDictionary(), *castle);
}

TEST_F(ReadStructDataTest, AFileThatRepeatsACellRegistersNothing) {
  BundleWithCastle(R"({"entries":[{"x":0,"y":0,"z":0,"value":4},{"x":0,"y":0,"z":0,"value":10}]})");
  // The capture must exist before Start, because ReadData logs during that call.
  Engine::LogCapture log;
  Engine::Scheduler::Start(ReadStructData::ReadData(), "ReadData");
  EXPECT_EQ(ReadStructData::Get("castle"), nullptr);
  EXPECT_EQ(log.Count(kCastle + " is rejected; the castle is not registered"), 1);
}

TEST_F(ReadStructDataTest, ARegisteredCastleIsNeverReplaced) {
  // The block 9 at (1, 1, 1) differs from the bundle's 4 at (0, 0, 0) in both position and value,
  // so a replacement or a merge would show.
  ASSERT_TRUE(ReadStructData::Add("castle", {{{1, 1, 1}, 9u}}));
  BundleWithCastle(R"({"entries":[{"x":0,"y":0,"z":0,"value":4}]})");
  Engine::Scheduler::Start(ReadStructData::ReadData(), "ReadData");
  ASSERT_NE(ReadStructData::Get("castle"), nullptr);
  EXPECT_EQ(*ReadStructData::Get("castle"), (StructureBlocks{{{1, 1, 1}, 9u}}));
  EXPECT_FALSE(ReadStructData::Add("castle", {}));
}

TEST_F(ReadStructDataTest, MissingAssetsAreLoggedAndPlayGoesOn) {
  {
    Engine::LogCapture log;
    Engine::Scheduler::Start(ReadStructData::ReadData(), "ReadData");
    EXPECT_EQ(log.Count("ReadStructData: no asset system; the castle is not registered"), 1);
  }
  {
    // The text breaks off inside the array, so the asset is found but does not parse.
    BundleWithCastle("{\"entries\":[");
    Engine::LogCapture log;
    Engine::Scheduler::Start(ReadStructData::ReadData(), "ReadData");
    EXPECT_EQ(log.Count(kCastle + " is no structure file"), 1);
  }
  EXPECT_EQ(ReadStructData::Get("castle"), nullptr);
  // Two coroutines were started above, and neither may remain after a frame, though both failed to
  // load.
  RunFrames(1);
  EXPECT_EQ(Engine::Scheduler::ActiveCount(), 0);
}

TEST_F(ReadStructDataTest, StartingTheGameSceneRegistersTheCastle) {
  Engine::GameObject::Create("AssetSystem")->AddComponent<Lumo::AssetSystem>(QUB_RESOURCES_DIR, QUB_STREAMING_ASSETS_DIR);
  GameScenes::Register(std::nullopt);
  Engine::SceneManager::LoadScene(GameScenes::kGame);
  RunUntil([] { return ReadStructData::Get("castle") != nullptr; }, 120);
  // RunUntil can also end at its limit, so the result is checked again.
  EXPECT_NE(ReadStructData::Get("castle"), nullptr);
}

TEST(ReadStructDataThreadTest, AReaderOnTheGenerationThreadSeesNoCastleOrAllOfIt) {
  // No fixture clears the registry for this test. An old castle would end the reader's loop early
  // and make Add refuse the new one.
  ReadStructData::Clear();
  StructureBlocks castle;
  // x is i, so the 500 positions are all different. The list is complete before the thread starts
  // and is only read afterwards.
  for (int i = 0; i < 500; ++i) castle.push_back({{i, i % 7, -i}, 4u});
  std::thread generation([&] {
    // The reader holds a share of the castle it found, so the blocks stay alive through the
    // comparison.
    std::shared_ptr<const StructureBlocks> found;
    while (!(found = ReadStructData::Get("castle"))) std::this_thread::yield();
    EXPECT_EQ(*found, castle);
  });
  ReadStructData::Add("castle", castle);
  // The join comes before Clear: a registry emptied too early could leave the reader waiting
  // forever.
  generation.join();
  ReadStructData::Clear();
}

}  // namespace
}  // namespace Qub
