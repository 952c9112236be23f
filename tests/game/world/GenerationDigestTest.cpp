// The generator's whole output for a fixed seed, pinned as one digest: every cell of a set of
// chunks over several biomes, their column maps, the structure blocks still waiting, the save
// records and the shared generator's state afterwards. Any change to the terrain, the
// structures or the order of draws from QubWorld::Random shows up here.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "game/blocks/Block.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/world/ChunkPreloadData.h"
#include "game/world/QubWorld.h"
#include "game/world/biome/NormalBiome.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Excel/TableCollection.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/ShippedTables.h"

namespace Qub {
namespace {

using Engine::Int3;

// 64-bit FNV-1a over 32-bit words.
class Fnv64 {
public:
  void Add(uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (word >> (8 * byte)) & 0xFFu;
      hash *= 0x100000001B3ull;
    }
  }
  void Add(Int3 p) {
    Add(static_cast<uint32_t>(p.x));
    Add(static_cast<uint32_t>(p.y));
    Add(static_cast<uint32_t>(p.z));
  }
  uint64_t Value() const { return hash; }

private:
  uint64_t hash = 0xCBF29CE484222325ull;
};

// A 3 x 3 block of neighbours (trees cross their edges into generated and waiting chunks), then
// a chunk that trees of the block spill into (its blocks are flushed by the next chunk) and
// single chunks further out, in other biomes; generated in this order.
std::vector<Int3> DigestChunks() {
  std::vector<Int3> chunks;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) chunks.push_back({16 * i, 0, 16 * j});
  chunks.push_back({32, 0, -16});
  for (const Int3 far : {Int3(-1600, 0, 480), Int3(2400, 0, -960), Int3(-3200, 0, -2720)}) chunks.push_back(far);
  return chunks;
}

class GenerationDigestTest : public Testing::GameTest {
protected:
  static void SetUpTestSuite() { Testing::LoadShippedTables(); }
  static void TearDownTestSuite() {
    Engine::WorkerPool::WaitIdle();
    Engine::Scheduler::Reset();
    Block::ClearRegistry();
    Lumo::TableCollection::Reset();
  }

  // The game's set-up: the block registry from the shipped tables, the shipped biome assets
  // through the asset system, a loaded world save.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Lumo::TableCollection::InitCompleted()) << Lumo::TableCollection::LoadError();
    tables = Testing::FillBlockRegistryFromTables();
    Engine::SceneManager::RegisterScene(0, "Digest", [](Engine::Scene& scene) {
      scene.CreateGameObject("AssetSystem")->AddComponent<Lumo::AssetSystem>(QUB_RESOURCES_DIR, QUB_STREAMING_ASSETS_DIR);
      scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / "Digest";
    save = SaveDataManager::Instance();
    save->Initialize();
    generator = Engine::SceneManager::GetActiveScene().CreateGameObject("Generator")->AddComponent<ChunkPreloadData>();
    std::vector<BiomeAttributes> biomes = BiomeAttributes::LoadDefaultList();
    ASSERT_EQ(biomes.size(), 9u);
    generator->SetBiomes(std::move(biomes));
  }
  void TearDown() override {
    Block::ClearRegistry();
    GameTest::TearDown();
  }

  std::unique_ptr<LoadedBlockTables> tables;
  SaveDataManager* save = nullptr;
  ChunkPreloadData* generator = nullptr;
};

TEST_F(GenerationDigestTest, FixedSeedGivesThePinnedWorld) {
  constexpr int32_t seed = 20261223;
  QubWorld::ResetRandom(seed);
  NormalBiome::ResetOffset(seed);
  const std::vector<Int3> chunks = DigestChunks();
  for (const Int3& chunk : chunks) generator->AddMapDate(chunk);

  Fnv64 digest;
  std::set<uint32_t> biomesSeen;
  std::vector<uint32_t> cells(ChunkGrid::CellCount);
  for (const Int3& chunk : chunks) {
    const ChunkGrid* grid = generator->WorldData()->Find(chunk);
    ASSERT_NE(grid, nullptr);
    digest.Add(chunk);
    grid->CopyTo(std::span<uint32_t, ChunkGrid::CellCount>(cells));
    for (const uint32_t id : cells) digest.Add(id);
    for (int i = 0; i < ChunkGrid::SizeX; ++i)
      for (int j = 0; j < ChunkGrid::SizeZ; ++j) {
        const Engine::Int2 column(chunk.x + i, chunk.z + j);
        biomesSeen.insert(generator->BiomeDataMap().at(column));
        digest.Add(generator->BiomeDataMap().at(column));
        digest.Add(generator->HeightMap().at(column));
      }
  }
  size_t waiting = 0;
  for (const auto& [chunk, blocks] : generator->StructureDataMap()) {
    digest.Add(chunk);
    digest.Add(static_cast<uint32_t>(blocks.size()));
    for (const auto& [local, id] : blocks) {
      digest.Add(local);
      digest.Add(id);
    }
    waiting += blocks.size();
  }
  size_t structureCells = 0;
  for (const auto& [chunk, record] : save->ChunkRecords()->Snapshot()) {
    digest.Add(chunk);
    digest.Add(static_cast<uint32_t>(record.changeBlocks.size()));
    for (const auto& [local, id] : record.changeBlocks) {
      digest.Add(local);
      digest.Add(id);
    }
    structureCells += record.changeBlocks.size();
  }
  for (const Int3& key : generator->Keys()) digest.Add(key);
  for (int draw = 0; draw < 8; ++draw) digest.Add(static_cast<uint32_t>(QubWorld::Random->Next(INT_MIN, INT_MAX)));

  // The fixture covers what the digest is meant to guard.
  EXPECT_GE(biomesSeen.size(), 4u);
  EXPECT_GT(structureCells, 0u);
  EXPECT_GT(waiting, 0u);
  EXPECT_FALSE(generator->Keys().empty());
  // Pins the generator's output for this seed, recorded when the noise offset was widened so
  // that seeds reach far-apart land. Change it only for an intended change of the world's rules.
  EXPECT_EQ(digest.Value(), 0xecff538dd3c3ecf6ull) << std::hex << digest.Value() << std::dec << " biomes " << biomesSeen.size()
                                   << " structure cells " << structureCells << " waiting " << waiting;
}

// The 800 x 800-block square round spawn, every eighth column, for seeds 1 to 8: any two seeds
// disagree on most columns, in biome or by more than a few blocks of height, so a seed picks a
// world of its own rather than the same land moved a little (which differs only at the edges
// of its biomes and hills).
TEST_F(GenerationDigestTest, SeedsGiveWorldsOfTheirOwnRoundSpawn) {
  constexpr int Reach = 400, Step = 8, Side = 2 * Reach / Step;
  std::vector<std::vector<ColumnBiome>> maps;
  for (int32_t seed = 1; seed <= 8; ++seed) {
    NormalBiome::ResetOffset(seed);
    std::vector<ColumnBiome>& map = maps.emplace_back();
    for (int i = 0; i < Side; ++i)
      for (int j = 0; j < Side; ++j) map.push_back(generator->GetBiomeHeight(-Reach + i * Step, -Reach + j * Step));
  }
  const auto apart = [](const ColumnBiome& a, const ColumnBiome& b) {
    return a.biomeId != b.biomeId || std::abs(static_cast<int>(a.height) - static_cast<int>(b.height)) > 4;
  };
  for (size_t a = 0; a < maps.size(); ++a)
    for (size_t b = a + 1; b < maps.size(); ++b) {
      size_t differing = 0;
      for (size_t k = 0; k < maps[a].size(); ++k) differing += apart(maps[a][k], maps[b][k]);
      EXPECT_GT(differing * 2, maps[a].size()) << "seeds " << a + 1 << " and " << b + 1 << ": " << differing;
    }
}

}  // namespace
}  // namespace Qub
