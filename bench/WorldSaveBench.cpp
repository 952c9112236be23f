// The world save's two costs: on the main thread, taking the copy of a world with 100 changed
// chunk records (the auto-save's only main-thread work); on the saving thread, encoding those
// records and writing all six entries in one transaction. The world holds 1000 records in all,
// so the unchanged 900 show what is not encoded again.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/core/WorldSaveWriter.h"
#include "game/data/ToolItemData.h"

namespace {

using Qub::BagItemData;
using Qub::ChunkSaveDate;

constexpr int WorldChunks = 1000;
constexpr int ChangedChunks = 100;

// A chunk record as a player leaves it: some changed blocks and one storage block.
ChunkSaveDate Record(int index, std::mt19937& random) {
  std::uniform_int_distribution<int> cell(0, 15), height(0, 127), id(0, 255);
  ChunkSaveDate record({(index % 40) * 16, 0, (index / 40) * 16});
  for (int i = 0; i < 48; ++i)
    record.changeBlocks[{cell(random), height(random), cell(random)}] = static_cast<std::uint32_t>(id(random));
  BagItemData::Slots box(27);
  for (int slot = 0; slot < 27; slot += 3)
    box[static_cast<std::size_t>(slot)] = std::make_shared<BagItemData>(static_cast<std::uint32_t>(id(random)), 64);
  record.blockSaveItems[{record.position.x + 3, 64, record.position.z + 5}] = std::move(box);
  return record;
}

std::filesystem::path TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qub-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void BM_TakeCopyWith100ChangedChunks(benchmark::State& state) {
  const auto folder = TempFolder();
  Qub::WorldSaveInfo::SetDataFolder(folder);
  Qub::WorldSaveInfo::file = Qub::WorldSaveInfo::DirectoryName() / "Bench";
  Engine::SceneManager::RegisterScene(0, "Bench", [](Engine::Scene& scene) {
    scene.CreateGameObject("SaveDataManager")->AddComponent<Qub::SaveDataManager>();
  });
  Engine::SceneManager::LoadScene(0);
  Engine::FrameLoop loop{Engine::FramePacing::Headless};
  loop.RunFrame();
  Qub::SaveDataManager& save = *Qub::SaveDataManager::Instance();
  save.Initialize();
  std::mt19937 random(7);
  std::vector<ChunkSaveDate> records;
  for (int i = 0; i < WorldChunks; ++i) records.push_back(Record(i, random));
  for (const auto& record : records) save.SaveChunkSaveData(record);
  save.saveAllData.playerData.uses = BagItemData::Slots(9);
  save.saveAllData.playerData.bags = BagItemData::Slots(28, std::make_shared<BagItemData>(3, 64));
  save.saveAllData.playerData.equips = BagItemData::Slots(4, std::make_shared<Qub::ToolItemData>(200, 1, 50));
  save.TakeCopy();

  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < ChangedChunks; ++i) save.SaveChunkSaveData(records[static_cast<std::size_t>(i * 7)]);
    state.ResumeTiming();
    Qub::SaveCopy copy = save.TakeCopy();
    benchmark::DoNotOptimize(copy.changedChunks.data());
    state.PauseTiming();
    copy = {};  // freeing the copy is the saving thread's cost
    state.ResumeTiming();
  }
  Engine::SceneManager::Reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TakeCopyWith100ChangedChunks)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndWrite100ChangedChunks(benchmark::State& state) {
  const auto folder = TempFolder();
  std::mt19937 random(7);
  std::vector<ChunkSaveDate> records;
  for (int i = 0; i < WorldChunks; ++i) records.push_back(Record(i, random));
  Qub::WorldSaveWriter writer(folder / "Bench", nullptr, true, std::chrono::hours(1));
  Qub::SaveCopy everything;
  for (const auto& record : records) everything.changedChunks.push_back(std::make_shared<const ChunkSaveDate>(record));
  if (!writer.SaveNow(everything).ok) std::abort();

  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Qub::SaveCopy copy;
    copy.worldInfo = Qub::WorldInfo(1, "Bench");
    for (int i = 0; i < ChangedChunks; ++i)
      copy.changedChunks.push_back(std::make_shared<const ChunkSaveDate>(records[static_cast<std::size_t>(i * 7)]));
    state.ResumeTiming();
    const auto report = writer.SaveNow(std::move(copy));
    bytes = report.bytes;
  }
  state.counters["entry_bytes"] = static_cast<double>(bytes);
  writer.Stop();
  std::filesystem::remove_all(folder);
}
// The writer encodes and writes on its own thread while this one waits, so only the wall time
// says anything.
BENCHMARK(BM_EncodeAndWrite100ChangedChunks)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
