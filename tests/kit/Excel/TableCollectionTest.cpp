/*
 * Runs table loading end to end against a temporary folder and, where needed, an HTTP server on
 * this machine. A typical test writes the config and table files, lets Load drive Initialize frame
 * by frame until no task is active, then looks at the load flags, the name in the first row and
 * the captured log. The collection, the scheduler and the clock are shared static state, so the
 * fixture resets them before each test, and the loops that load once per case reset the collection
 * themselves.
 */
#include "kit/Excel/TableCollection.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "kit/Common/ReflectionUtility.h"
#include "kit/Excel/JsonFields.h"
#include "support/TempFolder.h"
#include "tests/kit/Excel/LocalHttpServer.h"

namespace TableSample {

struct NamedRow {
  std::uint32_t ID = 0;
  std::string Name;
  static constexpr auto Fields() {
    return std::tuple{Lumo::Field("ID", &NamedRow::ID), Lumo::Field("Name", &NamedRow::Name)};
  }
};

// The member name doubles as the JSON key, so it has to agree with the texts below. FromJson
// passes the concrete type to JsonFields, which needs its Fields() list; the base class alone
// could not supply it.
struct Table_Pear : Lumo::ITable {
  std::vector<NamedRow> allPearConfigs;
  static constexpr auto Fields() {
    return std::tuple{Lumo::Field("allPearConfigs", &Table_Pear::allPearConfigs)};
  }
  void FromJson(const nlohmann::json& object) override { Lumo::JsonFields::Read(object, *this); }
};

struct Table_Rock : Lumo::ITable {
  std::vector<NamedRow> allRockConfigs;
  static constexpr auto Fields() {
    return std::tuple{Lumo::Field("allRockConfigs", &Table_Rock::allRockConfigs)};
  }
  void FromJson(const nlohmann::json& object) override { Lumo::JsonFields::Read(object, *this); }
};

// Registered in the game's module but no table: the loader must not take it for one.
struct Table_Plain {
  int value = 0;
};

// Never registered.
struct Table_Ghost : Lumo::ITable {
  void FromJson(const nlohmann::json&) override {}
};

}  // namespace TableSample

namespace Lumo {
namespace {

namespace fs = std::filesystem;
using namespace TableSample;

// The local and network texts share their IDs and differ in the names, so the name of the first
// row tells which source a table came from.
const std::string kPearLocal = R"({"allPearConfigs": [{"ID": 1, "Name": "local pear"}]})";
const std::string kRockLocal = R"({"allRockConfigs": [{"ID": 2, "Name": "local rock"}]})";
const std::string kPearNet = R"({"allPearConfigs": [{"ID": 1, "Name": "net pear"}]})";
const std::string kRockNet = R"({"allRockConfigs": [{"ID": 2, "Name": "net rock"}]})";
// The paths use backslashes while the files are written below with forward slashes, so a local
// load finds them only when the separators are converted.
const std::vector<std::string> kPaths = {"Tables\\Table_Pear.json", "Tables\\Table_Rock.json"};

class TableCollectionTest : public ::testing::Test {
protected:
  // Registration is done once for the whole suite. Table_Plain is registered without ITable as its
  // base, and Table_Ghost is left out, which gives two different ways for a key to have no table
  // class.
  static void SetUpTestSuite() {
    ReflectionUtility::Register<Table_Pear, ITable>();
    ReflectionUtility::Register<Table_Rock, ITable>();
    ReflectionUtility::Register<Table_Plain>();
  }

  // The folder comes first because Sources() builds its paths from root.
  void SetUp() override {
    temp.emplace("qub-tables");
    root = temp->Path();
    Engine::Time::Reset();
    Engine::Scheduler::Reset();
    TableCollection::Reset();
    TableCollection::SetSources(Sources());
  }

  // Waits for the workers before anything else, so that no job is still running while the state is
  // reset and the folder is removed.
  void TearDown() override {
    Engine::WorkerPool::WaitIdle();
    Engine::Scheduler::Reset();
    TableCollection::Reset();
    temp.reset();
  }

  // Returns a fresh value each time, so a test can change one setting and pass the result to
  // SetSources without touching the defaults of other tests.
  TableSources Sources() const {
    TableSources sources;
    sources.resourcesFolder = root / "Resources";
    sources.streamingAssetsRoot = (root / "StreamingAssets").string();
    sources.timeoutSeconds = 5;
    return sources;
  }

  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when this returns. An existing file is replaced, which the tests use to change a table between
  // loads.
  void Write(const fs::path& relative, const std::string& text) const {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }

  // An empty netURL means no network address. The output value decides between built-in resources
  // and streaming assets, and the order of paths is the order in which the tests expect the tables
  // to load.
  void WriteConfig(const std::string& output, const std::string& netURL,
                   const std::vector<std::string>& paths = kPaths) const {
    // nlohmann turns a list of pairs that each start with a string into an object, and the vector
    // of paths into an array.
    const nlohmann::json config = {{"excelPath", "Excel"},  {"scriptPath", "game/tables"},
                                   {"output", output},      {"netURL", netURL},
                                   {"paths", paths}};
    Write("Resources/ExcelDataConfig.json", config.dump());
  }

  // Both table files among the built-in resources.
  void WriteLocalTables() const {
    Write("Resources/Tables/Table_Pear.json", kPearLocal);
    Write("Resources/Tables/Table_Rock.json", kRockLocal);
  }

  // Runs Initialize as a task, frame by frame, until it ends (or ten seconds pass).
  static void Load() {
    Engine::Scheduler::Start(TableCollection::Initialize(), "tables");
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for every active task, not just the one started here, so a task that a test started
    // earlier is driven to its end as well. The time limit turns a stuck load into a failure
    // instead of a hang.
    while (Engine::Scheduler::ActiveCount() > 0 && std::chrono::steady_clock::now() < limit) {
      Engine::Time::BeginFrame(1.0f / 60.0f);
      Engine::Scheduler::RunNextFrame();
      Engine::Scheduler::RunEndOfFrame();
      // The short sleep gives worker threads time to finish reads and downloads between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion leaves only this function; the calling test carries on with its own
    // checks.
    ASSERT_EQ(Engine::Scheduler::ActiveCount(), 0) << "the load did not end";
  }

  // Gives a marker text when the table is absent, so a comparison fails with a readable message
  // instead of a null access. Any type other than Table_Pear is read as a rock table, so a third
  // table type would need its own branch.
  template <class T>
  static std::string FirstName() {
    Engine::LogCapture quiet;
    const auto table = TableCollection::Get<T>();
    if (!table) return "<none>";
    if constexpr (std::is_same_v<T, Table_Pear>) {
      return table->allPearConfigs.at(0).Name;
    } else {
      return table->allRockConfigs.at(0).Name;
    }
  }

  // The captured lines without their colour markup.
  static std::vector<std::string> Texts(const Engine::LogCapture& capture) {
    std::vector<std::string> texts;
    for (const auto& line : capture.Lines())
      texts.push_back(Engine::Log::RenderMarkup(line.text, false));
    return texts;
  }

  // True when every expected text is the start of a captured line, in this order.
  static bool LogsInOrder(const Engine::LogCapture& capture,
                          const std::vector<std::string>& expected) {
    // The index moves on only when the line starts with the text now awaited, so other lines may
    // stand between. With A and C expected and A, B, C captured, it goes 1, 1, 2 and the result is
    // true.
    std::size_t next = 0;
    for (const std::string& text : Texts(capture))
      if (next < expected.size() && text.starts_with(expected[next])) ++next;
    return next == expected.size();
  }

  std::optional<::Testing::TempFolder> temp;
  fs::path root;
};

// Both keys drop the folders. The local key loses only the last extension, while the network key
// is cut at the first dot of the file name: Table_Block.v2.json gives Table_Block.v2 and
// Table_Block. A dot in a folder name, as in Old.Tables, cuts nothing.
TEST(TableKeysTest, LocalAndNetworkKeysOfAPath) {
  const struct {
    const char* path;
    const char* local;
    const char* net;
  } cases[] = {
      {"Tables\\Table_Block.json", "Table_Block", "Table_Block"},
      {"Table_Block.json", "Table_Block", "Table_Block"},
      {"A\\B\\Table_Block.json", "Table_Block", "Table_Block"},
      {"Tables\\Table_Block.v2.json", "Table_Block.v2", "Table_Block"},
      {"Tables\\Table_Block", "Table_Block", "Table_Block"},
      {"Old.Tables\\Table_Block", "Table_Block", "Table_Block"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.path);
    EXPECT_EQ(TableCollection::GetDecryptLv(each.path), each.local);
    EXPECT_EQ(TableCollection::GetNetKey(each.path), each.net);
  }
}

TEST_F(TableCollectionTest, NetworkFirstWhenEveryFileArrives) {
  LocalHttpServer server({{"/tables/Table_Pear.json", kPearNet},
                          {"/tables/Table_Rock.json", kRockNet}});
  WriteConfig("Assets/Resources/Tables", server.BaseUrl() + "/tables");
  // Local files exist too, so the network names below show a preference and not merely the only
  // source available.
  WriteLocalTables();
  Engine::LogCapture log;
  Load();
  EXPECT_TRUE(TableCollection::InitCompleted());
  EXPECT_TRUE(TableCollection::NetJson());
  EXPECT_EQ(FirstName<Table_Pear>(), "net pear");
  EXPECT_EQ(FirstName<Table_Rock>(), "net rock");
  // The exact list shows that each file is asked for once, in the order of the configured paths.
  EXPECT_EQ(server.Requests(),
            (std::vector<std::string>{"/tables/Table_Pear.json", "/tables/Table_Rock.json"}));
  const std::string base = server.BaseUrl() + "/tables/";
  EXPECT_TRUE(LogsInOrder(log, {"Try Load Net " + server.BaseUrl() + "/tables",
                                "Load Table_Pear: " + base + "Table_Pear.json",
                                "Load Table_Rock: " + base + "Table_Rock.json",
                                "Load Net Completed"}));
  // The local stage must not even begin when the network delivered everything.
  EXPECT_EQ(log.Count("Start Load Tables"), 0);
  EXPECT_EQ(log.Count("Read Data File"), 0);
}

TEST_F(TableCollectionTest, AFailingOrPartialNetworkLoadFallsBackToLocalFiles) {
  const struct {
    const char* name;
    std::map<std::string, std::string> served;
    const char* logged;
  } cases[] = {
      {"nothing served", {}, "Error downloading Table_Pear: "},
      {"second file missing", {{"/Table_Pear.json", kPearNet}}, "Error downloading Table_Rock: "},
      {"second file broken",
       {{"/Table_Pear.json", kPearNet}, {"/Table_Rock.json", "{\"allRockConfigs\": [{\"ID\": "}},
       "[Table] add to dictionary error: Table_Rock does not deserialise"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // SetUp runs once per test and not once per case, so the state of the previous load has to be
    // cleared here.
    TableCollection::Reset();
    TableCollection::SetSources(Sources());
    // Each case gets its own server, usually on another port, so the config is written again with
    // the new address.
    LocalHttpServer server(each.served);
    // With a trailing slash: the template must not get a second one.
    WriteConfig("Assets/Resources/Tables", server.BaseUrl() + "/");
    WriteLocalTables();
    Engine::LogCapture log;
    Load();
    EXPECT_TRUE(TableCollection::InitCompleted());
    EXPECT_FALSE(TableCollection::NetJson());
    // Whatever the network gave before the failure is gone.
    EXPECT_EQ(FirstName<Table_Pear>(), "local pear");
    EXPECT_EQ(FirstName<Table_Rock>(), "local rock");
    // A doubled slash would be recorded as //Table_Pear.json, and the server would answer it with
    // 404.
    EXPECT_EQ(server.Requests().front(), "/Table_Pear.json");
    EXPECT_TRUE(LogsInOrder(log, {"Try Load Net ", each.logged, "Start Load Tables",
                                  "Read Data File => Tables\\Table_Pear.json",
                                  "Read Data File => Tables\\Table_Rock.json"}));
    EXPECT_EQ(log.Count("Load Net Completed"), 0);
  }
}

TEST_F(TableCollectionTest, AnUnreachableServerFallsBackToLocalFiles) {
  std::string url;
  {
    LocalHttpServer closed({});
    url = closed.BaseUrl();
  }  // nothing listens on that port any more
  WriteConfig("Assets/Resources/Tables", url);
  WriteLocalTables();
  Engine::LogCapture log;
  Load();
  EXPECT_TRUE(TableCollection::InitCompleted());
  EXPECT_FALSE(TableCollection::NetJson());
  EXPECT_EQ(FirstName<Table_Rock>(), "local rock");
  EXPECT_EQ(log.Count("Error downloading Table_Pear: "), 1);
}

TEST_F(TableCollectionTest, WithoutAnAddressTheNetworkIsSkipped) {
  WriteConfig("Resources", "");
  WriteLocalTables();
  Engine::LogCapture log;
  Load();
  EXPECT_TRUE(TableCollection::InitCompleted());
  EXPECT_FALSE(TableCollection::NetJson());
  EXPECT_EQ(FirstName<Table_Pear>(), "local pear");
  const auto texts = Texts(log);
  // Stops the test before the two index accesses below if fewer lines were logged.
  ASSERT_GE(texts.size(), 2u);
  // The attempt is announced even with an empty address, so nothing follows the space; the missing
  // download errors show that no request failed.
  EXPECT_EQ(texts[0], "Try Load Net ");
  EXPECT_EQ(texts[1], "Start Load Tables");
  EXPECT_EQ(log.Count("Error downloading"), 0);
}

TEST_F(TableCollectionTest, TheAddressSettingReplacesTheConfiguredOne) {
  LocalHttpServer server({{"/Table_Pear.json", kPearNet}, {"/Table_Rock.json", kRockNet}});
  WriteConfig("Resources", "");
  WriteLocalTables();
  TableSources sources = Sources();
  // The config holds an empty address, so the network tables can only come from this setting.
  sources.netURL = server.BaseUrl();
  TableCollection::SetSources(sources);
  Load();
  EXPECT_TRUE(TableCollection::NetJson());
  EXPECT_EQ(FirstName<Table_Rock>(), "net rock");
}

TEST_F(TableCollectionTest, OutputSelectsBuiltInResourcesOrStreamingAssets) {
  // The word Resources may stand anywhere in the output, even inside MyResourcesFolder. An output
  // without it in that exact case, such as Assets/resources, leads to streaming assets.
  const struct {
    const char* output;
    bool resources;
  } cases[] = {
      {"Assets/Resources/Tables", true},
      {"Assets/MyResourcesFolder", true},
      {"Assets/StreamingAssets/Tables", false},
      {"Assets/resources", false},  // the match is case-sensitive
  };
  Write("Resources/Tables/Table_Pear.json", kPearLocal);
  Write("Resources/Tables/Table_Rock.json", kRockLocal);
  // The network texts only mark the streaming copy here; with an empty netURL nothing is
  // downloaded.
  Write("StreamingAssets/Tables/Table_Pear.json", kPearNet);
  Write("StreamingAssets/Tables/Table_Rock.json", kRockNet);
  for (const auto& each : cases) {
    SCOPED_TRACE(each.output);
    TableCollection::Reset();
    TableCollection::SetSources(Sources());
    WriteConfig(each.output, "");
    Load();
    EXPECT_TRUE(TableCollection::InitCompleted());
    EXPECT_EQ(FirstName<Table_Pear>(), each.resources ? "local pear" : "net pear");
  }
}

TEST_F(TableCollectionTest, StreamingAssetsMayBeServedOverHttp) {
  LocalHttpServer server({{"/assets/Tables/Table_Pear.json", kPearNet},
                          {"/assets/Tables/Table_Rock.json", kRockNet}});
  WriteConfig("StreamingAssets", "");
  TableSources sources = Sources();
  sources.streamingAssetsRoot = server.BaseUrl() + "/assets";
  TableCollection::SetSources(sources);
  Load();
  EXPECT_TRUE(TableCollection::InitCompleted());
  // Tables fetched over HTTP from the streaming root still count as local ones, so this flag stays
  // false although the rows came from a server.
  EXPECT_FALSE(TableCollection::NetJson());
  EXPECT_EQ(FirstName<Table_Rock>(), "net rock");
}

TEST_F(TableCollectionTest, AMissingOrBrokenLocalFileEndsTheLoad) {
  const struct {
    const char* name;
    std::string rock;  // empty: no file
    const char* logged;
  } cases[] = {
      {"missing", "", "[Table]: read data file error Tables\\Table_Rock.json: "},
      {"not json", "{", "[Table] add to dictionary error: Table_Rock does not deserialise"},
      {"wrong type", R"({"allRockConfigs": [{"ID": "two"}]})",
       "[Table] add to dictionary error: Table_Rock does not deserialise: "
       "allRockConfigs[0].ID: expected an integer"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    TableCollection::Reset();
    TableCollection::SetSources(Sources());
    // Removes the rock file of the previous case as well; otherwise a leftover file could hide a
    // missing one.
    fs::remove_all(root / "Resources");
    WriteConfig("Resources", "");
    Write("Resources/Tables/Table_Pear.json", kPearLocal);
    if (!each.rock.empty()) Write("Resources/Tables/Table_Rock.json", each.rock);
    Engine::LogCapture log;
    Load();
    EXPECT_FALSE(TableCollection::InitCompleted());
    EXPECT_EQ(log.Count(each.logged), 1);
    // The same text must be both logged and kept in LoadError, so code that cannot read the log
    // can still tell why the load failed.
    EXPECT_NE(TableCollection::LoadError().find(each.logged), std::string::npos)
        << TableCollection::LoadError();
  }
  // Once the file is there, a new start-up loads everything.
  Write("Resources/Tables/Table_Rock.json", kRockLocal);
  // There is no Reset before this load: a failed one must leave nothing behind that blocks the
  // next, neither tables already added nor the old error text.
  Load();
  EXPECT_TRUE(TableCollection::InitCompleted());
  EXPECT_EQ(TableCollection::LoadError(), "");
  EXPECT_EQ(FirstName<Table_Rock>(), "local rock");
}

TEST_F(TableCollectionTest, AKeyRegisteredTwiceEndsTheLoad) {
  // Two files in different folders share the key Table_Pear, since folders are not part of a key.
  // The load ends rather than letting one file replace the other.
  WriteConfig("Resources", "", {"Tables\\Table_Pear.json", "Other\\Table_Pear.json"});
  Write("Resources/Tables/Table_Pear.json", kPearLocal);
  Write("Resources/Other/Table_Pear.json", kPearNet);
  Engine::LogCapture log;
  Load();
  EXPECT_FALSE(TableCollection::InitCompleted());
  EXPECT_EQ(log.Count("[Table] add to dictionary error: Table_Pear is already registered"), 1);
}

TEST_F(TableCollectionTest, AKeyWithoutATableClassIsSkipped) {
  // Three ways to have no table class: Table_Ghost is not registered, Table_Plain is no ITable,
  // and Table_Pear.v2 keeps its middle part in the local key and so names no class. Unlike a
  // broken file, each costs one log line and the load goes on.
  WriteConfig("Resources", "",
              {"Tables\\Table_Ghost.json", "Tables\\Table_Plain.json", "Tables\\Table_Pear.json",
               "Tables\\Table_Pear.v2.json"});
  Write("Resources/Tables/Table_Ghost.json", "{}");
  Write("Resources/Tables/Table_Plain.json", "{}");
  Write("Resources/Tables/Table_Pear.json", kPearLocal);
  Write("Resources/Tables/Table_Pear.v2.json", kPearNet);
  Engine::LogCapture log;
  Load();
  EXPECT_TRUE(TableCollection::InitCompleted());
  EXPECT_EQ(FirstName<Table_Pear>(), "local pear");
  for (const char* key : {"Table_Ghost", "Table_Plain", "Table_Pear.v2"})
    EXPECT_EQ(log.Count(std::string("[Table] add to dictionary error: ") + key), 1) << key;
}

TEST_F(TableCollectionTest, WithoutTheConfigNothingLoadsAndGetSaysSo) {
  WriteLocalTables();
  Engine::LogCapture log;
  Load();
  // A missing config counts as a finished load without tables, not as an error, so code waiting
  // for completion is not held up.
  EXPECT_TRUE(TableCollection::InitCompleted());
  EXPECT_EQ(Texts(log), std::vector<std::string>{"Skip Load Tables"});
  // Drops the lines of the load, so the next comparison sees only what Get logs.
  log.Clear();
  EXPECT_EQ(TableCollection::Get<Table_Pear>(), nullptr);
  EXPECT_EQ(Texts(log), std::vector<std::string>{
                            "[Table]: get table error, not found in dictionary => Table_Pear"});
}

TEST_F(TableCollectionTest, ASecondInitializeOnlySkips) {
  WriteConfig("Resources", "");
  WriteLocalTables();
  Load();
  const auto pear = TableCollection::Get<Table_Pear>();
  ASSERT_NE(pear, nullptr);
  // Changes the file after the first load; a second read would show up as a different table
  // object.
  Write("Resources/Tables/Table_Pear.json", kPearNet);
  Engine::LogCapture log;
  Load();
  EXPECT_EQ(Texts(log), std::vector<std::string>{"Skip Load Tables"});
  EXPECT_EQ(TableCollection::Get<Table_Pear>(), pear);
}

TEST_F(TableCollectionTest, TwoLoadsAtOnceLoadEachTableOnce) {
  WriteConfig("Resources", "");
  WriteLocalTables();
  Engine::LogCapture log;
  // Only starts the task. Load below adds the second one and runs the frames for both.
  Engine::Scheduler::Start(TableCollection::Initialize(), "first");
  Load();  // the second waits for the first, then skips
  EXPECT_TRUE(TableCollection::InitCompleted());
  // One read and one skip together show that the second task did not begin its own load while the
  // first was still under way.
  EXPECT_EQ(log.Count("Read Data File => Tables\\Table_Pear.json"), 1);
  EXPECT_EQ(log.Count("Skip Load Tables"), 1);
  EXPECT_EQ(log.Count("already registered"), 0);
}

TEST_F(TableCollectionTest, GetForAClassNeverLoadedGivesNothing) {
  WriteConfig("Resources", "");
  WriteLocalTables();
  Load();
  Engine::LogCapture log;
  // Asking for an absent table is reported in the log and answered with null, so callers have to
  // check the result.
  EXPECT_EQ(TableCollection::Get<Table_Ghost>(), nullptr);
  EXPECT_EQ(log.Count("[Table]: get table error, not found in dictionary => Table_Ghost"), 1);
}

TEST_F(TableCollectionTest, AddToDictionaryKeepsATableUnderItsKey) {
  Engine::LogCapture log;
  // Adds tables directly, without a config or Initialize; SetUp has left the dictionary empty. The
  // refused second text for Table_Rock must not replace the first, which the name check below
  // confirms.
  EXPECT_TRUE(TableCollection::AddToDictionary("Table_Rock", kRockLocal));
  EXPECT_FALSE(TableCollection::AddToDictionary("Table_Rock", kRockNet));
  EXPECT_FALSE(TableCollection::AddToDictionary("Table_Ghost", "{}"));
  EXPECT_EQ(FirstName<Table_Rock>(), "local rock");
  EXPECT_EQ(log.Count("[Table] add to dictionary error: Table_Ghost"), 1);
}

}  // namespace
}  // namespace Lumo
