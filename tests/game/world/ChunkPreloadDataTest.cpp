/*
 * Runs the chunk generator in small scenes and checks which chunks it makes, in what order, and
 * how each chunk's blocks and save record come about. The ring tests call static functions and
 * need no scene. The thread tests load a scene through LoadScene, which starts generation, and
 * then poll flags and counts with WaitFor while the generator works beside the test thread. The
 * last fixture leaves the generator uninitialised and calls AddMapDate itself, so the order of
 * calls in a test is the order of generation. FakeStructure stands in for real structures in both
 * fixtures and records the chunks it was built in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <set>
#include <thread>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tasks/WorkerPool.h"
#include "game/core/SaveDataManager.h"
#include "game/world/ChunkPreloadData.h"
#include "game/world/QubWorld.h"
#include "engine/log/Log.h"
#include "game/world/Noise.h"
#include "game/world/biome/NormalBiome.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/world/biome/BiomeTestSupport.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

// Waits on the test thread (not frames) for a generator's thread to get somewhere.
template <class F>
[[nodiscard]] bool WaitFor(F&& done, int seconds = 20) {
  // The condition is tested before the deadline, so one that already holds succeeds even with zero
  // seconds. It runs on the test thread while the generator is working, so it should read only
  // atomics or data guarded by locks.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A structure that fits at the given anchor cells and builds the given blocks; it notes the chunk
// of every build.
class FakeStructure : public IStructure {
public:
  // Anchors are chunk-local cells: the single anchor (0, 0, 0) in ChunksComeInRowOrder matches
  // once in each chunk. Blocks are also relative to the chunk being generated and may lie outside
  // it, as x = 16 or z = -1 do in the tests below.
  FakeStructure(std::set<std::tuple<int, int, int>> at, StructureBlocks placed)
      : anchors(std::move(at)), blocks(std::move(placed)) {}
  float Probability() const override { return 100; }
  bool OnCondition(const ChunkGrid&, int x, int y, int z) const override { return anchors.contains({x, y, z}); }
  // Ignores the anchor and returns the same list each time, so a test with several anchors would
  // get identical blocks from each. The lock is needed because the generator thread appends here
  // while the test thread may be in Built().
  StructureBlocks Build(int, int, int, Int3 chunkPos) override {
    std::lock_guard lock(mutex);
    built.push_back(chunkPos);
    return blocks;
  }
  // Returns a copy made under the lock, so the caller can compare it while generation goes on.
  std::vector<Int3> Built() {
    std::lock_guard lock(mutex);
    return built;
  }

private:
  std::set<std::tuple<int, int, int>> anchors;
  StructureBlocks blocks;
  // Guards built alone; anchors and blocks do not change after construction.
  std::mutex mutex;
  std::vector<Int3> built;
};

// Radius 5 means a corner distance strictly below 5 * 16 = 80. From a chunk corner, 81 chunk
// corners lie within 80 inclusive, but 12 of them, such as the offset (48, 64), are exactly 80
// away and drop out, leaving 69. From a chunk centre no corner falls on the limit and 80 remain.
TEST(ChunkPreloadDataRingTest, FirstPassCountsAtACornerAndAtACentre) {
  struct Case {
    Vec3 camera;
    size_t count;
  };
  // The second pair repeats the corner and the centre at other chunks with a negative x: the count
  // depends on where in its chunk the camera stands, not on which chunk that is.
  for (const Case& c : {Case{{0, 60, 0}, 69}, Case{{8, 60, 8}, 80}, Case{{-32, 60, 48}, 69},
                        Case{{-24, 60, 40}, 80}}) {
    const auto needed = ChunkPreloadData::NeededPositions(c.camera, 5);
    EXPECT_EQ(needed.size(), c.count) << c.camera.x << ", " << c.camera.z;
    for (const Int3& p : needed) {
      // Only x and z enter the distance; height plays no part.
      const float dx = p.x - c.camera.x, dz = p.z - c.camera.z;
      EXPECT_LT(dx * dx + dz * dz, 80.0f * 80.0f);
    }
  }
}

// Row order has x as the outer key and z as the inner one. The heights 300 and -500 lie outside
// the 128-block world and must still give chunks at y = 0.
TEST(ChunkPreloadDataRingTest, RowOrderOnOneLayerWhateverTheCameraHeight) {
  for (const float y : {60.0f, 300.0f, -500.0f}) {
    const auto needed = ChunkPreloadData::NeededPositions({8, y, 8}, 2);
    ASSERT_FALSE(needed.empty());
    EXPECT_TRUE(std::is_sorted(needed.begin(), needed.end(), [](Int3 a, Int3 b) {
      return a.x != b.x ? a.x < b.x : a.z < b.z;
    }));
    for (const Int3& p : needed) EXPECT_EQ(p.y, 0);
  }
}

// Integer division gives -5 / 16 = 0 and -17 / 16 = -1, hence chunks 0 and -16, where rounding
// down would give -16 and -32. Code that needs the chunk containing a negative cell can't use this
// function.
TEST(ChunkPreloadDataRingTest, ConvertTruncatesTowardZero) {
  EXPECT_EQ(ChunkPreloadData::ConvertToChunkPosition({17, 130, 31}), Int3(16, 128, 16));
  EXPECT_EQ(ChunkPreloadData::ConvertToChunkPosition({-5, -1, -17}), Int3(0, 0, -16));
}

class ChunkPreloadDataThreadTest : public Testing::GameTest {
protected:
  // A scene with a loaded world save, a world object and the generator on its own object.
  ChunkPreloadData& LoadScene(int renderDistance, int preLoadZoom, Vec3 savePos,
                              std::vector<BiomeAttributes> biomes = {Testing::PlainBiome(0, 1, 2)},
                              std::vector<std::shared_ptr<IStructure>> structures = {}) {
    // The save manager is created first, and UnloadingTheSceneMidPassEndsTheThreadSafely relies on
    // it also going first. Moving it down the list would take away what that test exercises.
    Engine::SceneManager::RegisterScene(0, "Generation", [](Engine::Scene& scene) {
      scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
      scene.CreateGameObject("World")->AddComponent<QubWorld>();
      scene.CreateGameObject("Generator")->AddComponent<ChunkPreloadData>();
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    // The save location is chosen before Initialize, and the player data is loaded before its
    // position is overwritten.
    WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / "Gen";
    SaveDataManager::Instance()->Initialize();
    // This is the centre of the first pass, since no camera exists yet. The conversion to Int3
    // drops any fraction.
    SaveDataManager::Instance()->LoadPlayerData()->savePos = Int3(savePos);
    QubWorld::Instance()->RenderDistance = renderDistance;
    QubWorld::ResetRandom(1);
    // The function returns a reference, so it can't use ASSERT_NE, which needs a void function; a
    // missing generator throws instead.
    ChunkPreloadData* generator = FindGenerator();
    if (generator == nullptr) throw std::logic_error("the scene has no generator");
    // Everything the generator reads is set before Initialize, because generation may begin there
    // on another thread. The zoom widens the radius: render distance 2 with zoom 1 covers radius 3
    // in ChunksComeInRowOrder.
    generator->preLoadZoom = preLoadZoom;
    generator->SetBiomes(std::move(biomes));
    generator->SetStructures(std::move(structures));
    generator->Initialize();
    return *generator;
  }
  // Searches root objects only, so the generator must not be parented to another object.
  static ChunkPreloadData* FindGenerator() {
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (auto* g = root->template GetComponent<ChunkPreloadData>()) return g;
    return nullptr;
  }
};

TEST_F(ChunkPreloadDataThreadTest, FirstPassPublishesTheWholeAreaBeforeIsInit) {
  ChunkPreloadData& generator = LoadScene(5, 0, {0, 80, 0});
  // Readers on other threads look grids up while the generator adds them.
  std::atomic<bool> done{false};
  std::atomic<long> solid{0};
  std::thread reader([&] {
    const auto needed = ChunkPreloadData::NeededPositions({0, 80, 0}, 5);
    while (!done.load()) {
      for (const Int3& p : needed) solid += generator.WorldData()->GetBlock(p, p + Int3(3, 40, 3)) != 255;
    }
  });
  // The result is kept and asserted only after the join. An ASSERT that returned early with the
  // reader still joinable would end the whole process in the std::thread destructor.
  const bool initialised = WaitFor([&] { return generator.isInit.load(); });
  done = true;
  reader.join();
  ASSERT_TRUE(initialised);
  EXPECT_GT(solid.load(), 0);
  // The saved position is a chunk corner and the radius 5, which gives the 69 of the ring test.
  EXPECT_EQ(generator.WorldData()->Count(), 69u);
  // Every generated chunk got a save record, changed or not.
  EXPECT_EQ(SaveDataManager::Instance()->ChunkRecords()->Snapshot().size(), 69u);
}

// One anchor per chunk yields one build per chunk, so the list of builds is the order of
// generation, and equality also rules out a chunk built twice. Row order keeps the rule about four
// diagonal records from hiding a build: the (+16, +16) neighbour comes later and has no record
// yet.
TEST_F(ChunkPreloadDataThreadTest, ChunksComeInRowOrder) {
  auto recorder = std::make_shared<FakeStructure>(std::set<std::tuple<int, int, int>>{{0, 0, 0}}, StructureBlocks{});
  ChunkPreloadData& generator = LoadScene(2, 1, {8, 80, 8}, {Testing::PlainBiome(0, 1, 2)}, {recorder});
  ASSERT_TRUE(WaitFor([&] { return generator.isInit.load(); }));
  EXPECT_EQ(recorder->Built(), ChunkPreloadData::NeededPositions({8, 80, 8}, 3));
}

// The list's only biome has id 5 but stands at position 0, so every chunk fails. isInit must still
// become true, or whoever waits for the first pass would hang. The capture is created before
// LoadScene because messages can arrive as soon as generation starts.
TEST_F(ChunkPreloadDataThreadTest, ABrokenBiomeListSkipsTheChunksAndLogsEachOnce) {
  Engine::LogCapture log;
  BiomeAttributes wrongId = Testing::PlainBiome(5);
  ChunkPreloadData& generator = LoadScene(1, 0, {8, 80, 8}, {wrongId});
  ASSERT_TRUE(WaitFor([&] { return generator.isInit.load(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a few more passes
  EXPECT_EQ(generator.WorldData()->Count(), 0u);
  EXPECT_EQ(log.Count("chunk (0, 0, 0) not generated: 5 => BiomeAttributes path not add"), 1);
  // The total equals the number of needed chunks although further passes have run, so a failed
  // chunk is not logged again on each pass.
  EXPECT_EQ(log.Count("not generated"), static_cast<int>(ChunkPreloadData::NeededPositions({8, 80, 8}, 1).size()));
}

TEST_F(ChunkPreloadDataThreadTest, ThreadEndsOnceTheWorldObjectIsGone) {
  ChunkPreloadData& generator = LoadScene(1, 0, {8, 80, 8});
  ASSERT_TRUE(WaitFor([&] { return generator.isInit.load(); }));
  // The frame carries out the destruction; the thread notices it in its own time, hence the wait.
  Engine::Destroy(QubWorld::Instance()->gameObject());
  RunFrames(1);
  EXPECT_TRUE(WaitFor([&] { return !generator.IsGenerating(); }));
}

// Distance 8 plus zoom 1 asks for well over 200 chunks, so the pass is still far from done when
// the count exceeds 3.
TEST_F(ChunkPreloadDataThreadTest, UnloadingTheSceneMidPassEndsTheThreadSafely) {
  ChunkPreloadData& generator = LoadScene(8, 1, {8, 80, 8});
  ASSERT_TRUE(WaitFor([&] { return generator.WorldData()->Count() > 3; }));
  // The save manager goes first (root order) while the pass is still running.
  Engine::SceneManager::RegisterScene(1, "Empty", [](Engine::Scene&) {});
  // After the next frame the generator is gone and the reference to it dangles, so the check below
  // uses only the static Instance().
  Engine::SceneManager::LoadScene(1);
  RunFrames(1);
  EXPECT_EQ(SaveDataManager::Instance(), nullptr);
}

TEST_F(ChunkPreloadDataThreadTest, TracksTheMainCameraOnceInitialised) {
  ChunkPreloadData& generator = LoadScene(1, 0, {8, 80, 8});
  auto* eye = Engine::SceneManager::GetActiveScene().CreateGameObject("Camera");
  eye->SetTag(Engine::Camera::kMainCameraTag);
  eye->AddComponent<Engine::Camera>();
  eye->transform()->SetPosition({200, 70, 8});
  ASSERT_TRUE(WaitFor([&] { return generator.isInit.load(); }));
  // No frame has run since the camera was created, so its position has not been copied yet and
  // only the area round the save exists. Chunk 192 is 184 blocks away in x, far beyond radius 1.
  EXPECT_FALSE(generator.WorldData()->Contains({192, 0, 0}));
  // Frames run inside the condition because they copy the camera position to the generator;
  // sleeping alone would not move it. From (200, 8) the corner (192, 0) is about 11.3 away, within
  // the 16 of radius 1.
  EXPECT_TRUE(WaitFor([&] {
    RunFrames(1);
    return generator.WorldData()->Contains({192, 0, 0});
  }));
  EXPECT_EQ(generator.cameraPosition.load(), Vec3(200, 70, 8));
}

// With the serial switch the passes run inside the frame: the first frame's pass makes the
// whole first area, then the generator follows the camera frame by frame.
TEST_F(ChunkPreloadDataThreadTest, SerialModeGeneratesInsideTheFrame) {
  // The destructor switches serial mode off even when an ASSERT leaves the test early, so later
  // tests get their threads back. It is declared before LoadScene so that the mode is in force
  // when the generator initialises.
  struct SerialMode {
    SerialMode() { Engine::WorkerPool::SetSerial(true); }
    ~SerialMode() { Engine::WorkerPool::SetSerial(false); }
  } serial;
  ChunkPreloadData& generator = LoadScene(1, 0, {8, 80, 8});
  // The frame inside LoadScene ran before Initialize, so no pass has been made yet.
  EXPECT_FALSE(generator.isInit.load());
  RunFrames(1);
  ASSERT_TRUE(generator.isInit.load());
  EXPECT_TRUE(generator.IsGenerating());
  EXPECT_EQ(generator.WorldData()->Count(), ChunkPreloadData::NeededPositions({8, 80, 8}, 1).size());
  auto* eye = Engine::SceneManager::GetActiveScene().CreateGameObject("Camera");
  eye->SetTag(Engine::Camera::kMainCameraTag);
  eye->AddComponent<Engine::Camera>();
  eye->transform()->SetPosition({200, 70, 8});
  RunFrames(2);  // the camera is copied in one frame and generated round in the next
  EXPECT_TRUE(generator.WorldData()->Contains({192, 0, 0}));
  Engine::Destroy(QubWorld::Instance()->gameObject());
  RunFrames(1);
  // One frame is enough here without WaitFor, because no thread has to notice the loss of the
  // world.
  EXPECT_FALSE(generator.IsGenerating());
}

// AddMapDate and GenerateStructures driven directly, with the generation thread not started.
class ChunkPreloadDataGenerationTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Engine::SceneManager::RegisterScene(0, "Generation", [](Engine::Scene& scene) {
      scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / "Gen";
    save = SaveDataManager::Instance();
    save->Initialize();
    generator = Engine::SceneManager::GetActiveScene().CreateGameObject("Generator")->AddComponent<ChunkPreloadData>();
    // Fixed seeds make the terrain and the structure draws the same on every run.
    QubWorld::ResetRandom(3);
    NormalBiome::ResetOffset(1);
    generator->SetBiomes({Testing::PlainBiome(0, 1, 2)});
  }
  // Replaces the whole structure list with one fake. The fixture shares ownership of it, so a test
  // can still ask it for its builds after generation.
  void Place(std::set<std::tuple<int, int, int>> anchors, StructureBlocks blocks) {
    structure = std::make_shared<FakeStructure>(std::move(anchors), std::move(blocks));
    generator->SetStructures({structure});
  }
  ChunkSaveDate Record(Int3 chunk) { return save->LoadChunkSaveData(chunk); }
  // Looks in the record table itself, which tells a chunk without a record from one whose record
  // is empty.
  bool HasRecord(Int3 chunk) { return save->ChunkRecords()->Contains(chunk); }

  SaveDataManager* save = nullptr;
  ChunkPreloadData* generator = nullptr;
  std::shared_ptr<FakeStructure> structure;
};

// The record puts 33 at (3, 50, 3), where the structure wants 4, and 255 at (5, 0, 5), where the
// terrain has 0, as the untouched cell (6, 0, 6) shows. The structure's own block at (4, 50, 3) is
// then added to the record, which makes three entries.
TEST_F(ChunkPreloadDataGenerationTest, SavedChangesBeatTerrainAndStructures) {
  ChunkSaveDate record({0, 0, 0});
  record.changeBlocks[{3, 50, 3}] = 33;
  record.changeBlocks[{5, 0, 5}] = 255;
  save->SaveChunkSaveData(record);
  Place({{3, 70, 3}}, {{{3, 50, 3}, 4}, {{4, 50, 3}, 4}, {{4, 50, 3}, 9}});
  generator->AddMapDate({0, 0, 0});
  const ChunkGrid* grid = generator->WorldData()->Find({0, 0, 0});
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Get({3, 50, 3}), 33u);
  EXPECT_EQ(grid->Get({5, 0, 5}), 255u);
  EXPECT_EQ(grid->Get({4, 50, 3}), 4u);  // the first entry for a cell wins
  EXPECT_EQ(grid->Get({6, 0, 6}), 0u);
  const ChunkSaveDate saved = Record({0, 0, 0});
  EXPECT_EQ(saved.changeBlocks.at({3, 50, 3}), 33u);
  EXPECT_EQ(saved.changeBlocks.at({4, 50, 3}), 4u);
  EXPECT_EQ(saved.changeBlocks.size(), 3u);
}

TEST_F(ChunkPreloadDataGenerationTest, StructurePartsWaitForTheirChunkThenGoToItsRecordOnly) {
  // Cell (16, 70, 8) belongs to chunk (16, 0, 0) as local (0, 70, 8). Cell (17, 71, -1) belongs to
  // chunk (16, 0, -16) as local (1, 71, 15): negative cells round down here, unlike in
  // ConvertToChunkPosition.
  Place({{15, 70, 8}}, {{{15, 70, 8}, 9}, {{16, 70, 8}, 9}, {{17, 71, -1}, 128}});
  generator->AddMapDate({0, 0, 0});
  ASSERT_TRUE(generator->StructureDataMap().contains({16, 0, 0}));
  EXPECT_EQ(generator->StructureDataMap().at({16, 0, 0}), (StructureBlocks{{{0, 70, 8}, 9}}));
  EXPECT_EQ(generator->StructureDataMap().at({16, 0, -16}), (StructureBlocks{{{1, 71, 15}, 128}}));
  // The neighbour is generated: its own grid never gets the waiting part...
  generator->SetStructures({});
  generator->AddMapDate({16, 0, 0});
  EXPECT_EQ(generator->WorldData()->Find({16, 0, 0})->Get({0, 70, 8}), 255u);
  EXPECT_FALSE(Record({16, 0, 0}).changeBlocks.contains({0, 70, 8}));
  // ...the next generated chunk flushes it into the neighbour's save record.
  generator->AddMapDate({0, 0, 32});
  EXPECT_EQ(Record({16, 0, 0}).changeBlocks.at({0, 70, 8}), 9u);
  EXPECT_EQ(generator->WorldData()->Find({16, 0, 0})->Get({0, 70, 8}), 255u);
  EXPECT_FALSE(generator->StructureDataMap().contains({16, 0, 0}));
  // Chunk (16, 0, -16) has not been generated, so its part goes on waiting.
  EXPECT_TRUE(generator->StructureDataMap().contains({16, 0, -16}));
  EXPECT_EQ(generator->Keys(), (std::vector<Int3>{{16, 0, 0}}));
}

// The neighbour is generated first, so the call that builds the structure also writes its outside
// part to the neighbour's record and leaves nothing waiting. The neighbour's existing grid stays
// as it was, so the grid and the record differ at (0, 71, 8).
TEST_F(ChunkPreloadDataGenerationTest, PartForANeighbourGeneratedEarlierGoesStraightToItsRecord) {
  ChunkSaveDate neighbour({16, 0, 0});
  neighbour.changeBlocks[{0, 70, 8}] = 33;  // a saved change there wins over the structure
  save->SaveChunkSaveData(neighbour);
  generator->SetStructures({});
  generator->AddMapDate({16, 0, 0});
  Place({{15, 70, 8}}, {{{16, 70, 8}, 9}, {{16, 71, 8}, 9}});
  generator->AddMapDate({0, 0, 0});
  const ChunkSaveDate record = Record({16, 0, 0});
  EXPECT_EQ(record.changeBlocks.at({0, 70, 8}), 33u);
  EXPECT_EQ(record.changeBlocks.at({0, 71, 8}), 9u);
  EXPECT_EQ(generator->WorldData()->Find({16, 0, 0})->Get({0, 71, 8}), 255u);
  EXPECT_TRUE(generator->StructureDataMap().empty());
}

// The records saved here are empty: their existence alone counts. Chunk (64, 0, 0) has its
// diagonals at x = 48 and 80, so the records round the first chunk don't touch it.
TEST_F(ChunkPreloadDataGenerationTest, FourDiagonalNeighboursWithRecordsMeanNoStructures) {
  Place({{2, 70, 2}}, {{{2, 70, 2}, 9}, {{-1, 70, 2}, 9}});
  const Int3 diagonals[] = {{16, 0, 16}, {16, 0, -16}, {-16, 0, 16}, {-16, 0, -16}};
  // Three of four: structures as usual.
  for (int i = 0; i < 3; ++i) save->SaveChunkSaveData(ChunkSaveDate(diagonals[i]));
  generator->AddMapDate({0, 0, 0});
  EXPECT_EQ(structure->Built(), (std::vector<Int3>{{0, 0, 0}}));
  // A copy taken before the second chunk, to show that the part waiting at x = -1 is neither lost
  // nor joined by another.
  const ChunkPreloadData::WaitingBlocks waiting = generator->StructureDataMap();
  // All four: none at all, inside or waiting.
  for (const Int3 d : diagonals) save->SaveChunkSaveData(ChunkSaveDate(Int3(64, 0, 0) + d));
  generator->AddMapDate({64, 0, 0});
  EXPECT_EQ(structure->Built().size(), 1u);
  EXPECT_EQ(generator->StructureDataMap(), waiting);
  EXPECT_TRUE(HasRecord({64, 0, 0}));
  EXPECT_TRUE(Record({64, 0, 0}).changeBlocks.empty());
}

TEST_F(ChunkPreloadDataGenerationTest, OnTheWorldDiagonalTheProbabilityTestAlwaysPasses) {
  // A structure of probability 1 at local (5, 70, 5): chunk (0, 0, 0) puts it on x = z.
  struct Rare : FakeStructure {
    using FakeStructure::FakeStructure;
    // A probability of 1 instead of the fake's 100 makes the placement hang on the x = z case.
    float Probability() const override { return 1; }
  };
  auto rare = std::make_shared<Rare>(std::set<std::tuple<int, int, int>>{{5, 70, 5}}, StructureBlocks{{{5, 70, 5}, 9}});
  generator->SetStructures({rare});
  generator->AddMapDate({0, 0, 0});
  EXPECT_EQ(generator->WorldData()->Find({0, 0, 0})->Get({5, 70, 5}), 9u);
}

// Generation and the cell-by-cell check each start from seed 11 for every chunk, so that random
// draws made along the way match. Dropping either reset, or sharing one across the chunks, would
// let the two sequences drift apart.
TEST_F(ChunkPreloadDataGenerationTest, ChunkPathGivesWhatTheBlockFunctionGivesCellByCell) {
  BiomeAttributes caves = Testing::PlainBiome(0, 1, 2);
  caves.terrainHeight = 30;
  caves.hasCanvas = true;
  caves.airLode = {"Cave", 255, 3, 90, 0.08f, 0.53f, 7};
  caves.lodes = {{"Coal", 5, 5, 70, 0.16f, 0.5f, 70}};
  BiomeAttributes gravel = caves;
  // The id matches the biome's position in the list below, as the broken-list test shows it must.
  gravel.id = 1;
  gravel.heightWeight = 0.6f;
  gravel.scale = 3;
  gravel.airLode = {"Gravel", 4, 3, 90, 0.05f, 0.52f, 3};
  generator->SetBiomes({caves, gravel});
  generator->SetStructures({});
  const Int3 chunks[] = {{0, 0, 0}, {-160, 0, 320}, {480, 0, -48}};
  for (const Int3 p : chunks) {
    QubWorld::ResetRandom(11);
    generator->AddMapDate(p);
  }
  std::set<uint32_t> seen;
  for (const Int3 p : chunks) {
    QubWorld::ResetRandom(11);
    const ChunkGrid& grid = *generator->WorldData()->Find(p);
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 16; ++j) {
        const ColumnBiome column = generator->GetBiomeHeight(p.x + i, p.z + j);
        const Biome& biome = Biome::Create(column.biomeId);
        // Columns go by x, then z, and cells from the top down; the order matters because GetBlock
        // may draw from the shared random sequence.
        for (int y = 127; y >= 0; --y) {
          const uint32_t id = biome.GetBlock(p.x + i, y, p.z + j, p, column.height);
          ASSERT_EQ(grid.Get({i, y, j}), id) << p.x << " " << p.z << " (" << i << ", " << y << ", " << j << ")";
          seen.insert(id);
        }
      }
  }
  // Caves of air and of cobblestone, coal and plants all came up.
  for (const uint32_t id : {255u, 4u, 5u, 3u, 1u}) EXPECT_TRUE(seen.contains(id)) << id;
}

}  // namespace
}  // namespace Qub
