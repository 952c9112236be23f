// Cost of the auto-save's work: encoding 100 changed chunk records and writing them to a world
// file in one transaction.

#include "engine/files/SaveFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using Engine::SaveFile;
using nlohmann::json;

constexpr int ChangedChunks = 100;

// A chunk record as a player leaves it: some changed blocks and one storage block.
json ChunkRecord(int index, std::mt19937& random) {
  // All bounds are inclusive, so a cell stays within 0 to 15 across and 0 to 127 in height.
  // Positions are drawn independently, so one record may name the same cell twice.
  std::uniform_int_distribution<int> cell(0, 15), height(0, 127), id(0, 255);
  json changes = json::array();
  for (int i = 0; i < 48; ++i) {
    changes.push_back(json::array({json::array({cell(random), height(random), cell(random)}),
                                   id(random)}));
  }
  json items = json::array();
  for (int slot = 0; slot < 27; ++slot) {
    // Every third slot is filled and the others are null: slots 0, 3, up to 24 give 9 stacks of 64
    // and 18 empty slots.
    items.push_back(slot % 3 ? json(nullptr) : json{{"id", id(random)}, {"count", 64}});
  }
  // Indices run row by row over a grid ten chunks wide, so index 37 lands at x = 112, z = 48 and
  // no two of the 100 records share a position.
  return {{"position", json::array({(index % 10) * 16, 0, (index / 10) * 16})},
          {"changeBlocks", std::move(changes)},
          {"blockSaveItems", json::array({json::array({json::array({3, 64, 5}), items})})}};
}

// One generator with a fixed seed runs through all records, so they differ from each other while
// both benchmarks get the same set.
std::vector<json> ChunkRecords() {
  std::mt19937 random(7);
  std::vector<json> records;
  for (int i = 0; i < ChangedChunks; ++i) records.push_back(ChunkRecord(i, random));
  return records;
}

std::vector<SaveFile::Entry> Encode(const std::vector<json>& records) {
  std::vector<SaveFile::Entry> entries;
  entries.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    entries.push_back(SaveFile::Entry::Of("chunk" + std::to_string(i), records[i]));
  }
  return entries;
}

void EncodeChangedChunks(benchmark::State& state) {
  const std::vector<json> records = ChunkRecords();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<SaveFile::Entry> entries = Encode(records);
    // Reset on each pass, so the counter reports the size of one encoded set and not a running
    // total.
    bytes = 0;
    for (const auto& entry : entries) bytes += entry.value.size();
    benchmark::DoNotOptimize(entries.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EncodeChangedChunks)->Unit(benchmark::kMicrosecond);

void EncodeAndSaveChangedChunks(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qub-bench-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so the path can be taken from pattern only after this
  // call.
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  {
    // The inner scope destroys the opened file before its folder is removed below.
    SaveFile::OpenResult opened = SaveFile::Open(folder / "world", SaveFile::Mode::OpenOrCreate);
    if (!opened.file) {
      state.SkipWithError(opened.reason.c_str());
    } else {
      const std::vector<json> records = ChunkRecords();
      for (auto _ : state) {
        // Encoding is timed along with the write. A failure leaves the loop by break, not return,
        // so the folder is still removed.
        if (!opened.file->Save(Encode(records))) {
          state.SkipWithError(opened.file->LastError().c_str());
          break;
        }
      }
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(EncodeAndSaveChangedChunks)->Unit(benchmark::kMicrosecond);

}  // namespace
