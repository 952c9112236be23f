// A child process saves a changing world in a loop and is killed with SIGKILL at random
// moments. After every kill the world must open, pass integrity_check and hold exactly one
// generation in every entry: the last committed one, never a mix and never an older one.

#include "engine/files/SaveFile.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Engine {
namespace {

using nlohmann::json;

constexpr int Kills = 200;
const char* const Keys[] = {"WorldInfo",       "MainWorld",        "PlayerData",
                            "PlayerRevivePos", "BlockForwardData", "Screenshot"};

// Sizes change with the generation so that saves grow and shrink the file.
std::size_t SizeOf(std::int64_t generation, std::size_t key) {
  return static_cast<std::size_t>((generation * 7919 + static_cast<std::int64_t>(key) * 104729) %
                                  6000);
}

std::uint8_t ByteAt(std::int64_t generation, std::size_t key, std::size_t i) {
  return static_cast<std::uint8_t>(generation * 31 + static_cast<std::int64_t>(key) * 7 +
                                   static_cast<std::int64_t>(i));
}

std::vector<SaveFile::Entry> Entries(std::int64_t generation) {
  std::vector<SaveFile::Entry> entries;
  for (std::size_t k = 0; k < std::size(Keys); ++k) {
    std::vector<std::uint8_t> bytes(SizeOf(generation, k));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ByteAt(generation, k, i);
    entries.push_back(SaveFile::Entry::Of(
        Keys[k], {{"generation", generation}, {"bytes", json::binary(std::move(bytes))}}));
  }
  return entries;
}

// The generation an entry holds, or -1 when its content is not exactly that generation's.
std::int64_t GenerationOf(const json& value, std::size_t key) {
  if (!value.is_object() || !value.contains("generation") || !value.contains("bytes")) return -1;
  std::int64_t generation = value["generation"];
  const auto& bytes = value["bytes"].get_binary();
  if (bytes.size() != SizeOf(generation, key)) return -1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != ByteAt(generation, key, i)) return -1;
  }
  return generation;
}

// The saving game: resumes after the stored generation, reports each committed one on `report`,
// and checkpoints now and then as a paused app would.
[[noreturn]] void SaveForever(const std::filesystem::path& path, int report) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  SaveFile::OpenResult opened = SaveFile::Open(path, SaveFile::Mode::OpenOrCreate);
  if (!opened.file) ::_exit(2);
  SaveFile::LoadResult stored = opened.file->Load(Keys[0]);
  std::int64_t generation =
      stored.status == SaveFile::LoadStatus::Found ? stored.value["generation"].get<std::int64_t>()
                                                   : 0;
  for (;;) {
    ++generation;
    if (!opened.file->Save(Entries(generation))) ::_exit(3);
    if (::write(report, &generation, sizeof generation) != sizeof generation) ::_exit(4);
    if (generation % 16 == 0 && !opened.file->Checkpoint()) ::_exit(5);
  }
}

// The last generation the child reported before it died; `fallback` when none.
std::int64_t LastReported(int report, std::int64_t fallback) {
  std::int64_t generation = 0;
  std::int64_t last = fallback;
  while (::read(report, &generation, sizeof generation) == sizeof generation) last = generation;
  return last;
}

// The single generation held by every entry: 0 for a world with no entries yet, -1 for a mix.
std::int64_t StoredGeneration(const std::filesystem::path& path, std::string& problem) {
  if (!std::filesystem::exists(path)) return 0;
  std::vector<std::string> check = Testing::RawQuery(path, "PRAGMA integrity_check");
  if (check != std::vector<std::string>{"ok"}) {
    problem = "integrity_check: " + (check.empty() ? std::string("no answer") : check[0]);
    return -1;
  }
  SaveFile::OpenResult opened = SaveFile::Open(path, SaveFile::Mode::OpenExisting);
  if (!opened.file) {
    problem = "open: " + opened.reason;
    return -1;
  }
  std::vector<std::int64_t> generations;
  for (std::size_t k = 0; k < std::size(Keys); ++k) {
    SaveFile::LoadResult loaded = opened.file->Load(Keys[k]);
    if (loaded.status == SaveFile::LoadStatus::Missing) {
      generations.push_back(0);
    } else if (loaded.status == SaveFile::LoadStatus::Found) {
      generations.push_back(GenerationOf(loaded.value, k));
    } else {
      problem = opened.file->LastError();
      return -1;
    }
  }
  for (std::int64_t generation : generations) {
    if (generation != generations[0]) {
      problem = "entries hold different generations";
      return -1;
    }
  }
  return generations[0];
}

TEST(SaveFileCrash, KilledSaverAlwaysLeavesTheLastCommittedGeneration) {
  Testing::TempFolder folder;
  const std::filesystem::path path = folder / "world";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Short waits land in open and recovery, longer ones in saves and checkpoints.
  std::uniform_int_distribution<int> waitMicroseconds(0, 6000);

  std::int64_t committed = 0;
  int killedAfterCommits = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(path, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // Every other kill waits for a first commit, so half of them surely hit a running saver
    // even on a slow machine; the others may land anywhere, open and recovery included.
    std::int64_t first = committed;
    if (kill % 2 == 1 && ::read(pipeEnds[0], &first, sizeof first) != sizeof first) {
      first = committed;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, exit code "
                                     << WEXITSTATUS(status) << ", kill " << kill;
    const std::int64_t reported = LastReported(pipeEnds[0], first);
    ::close(pipeEnds[0]);

    std::string problem;
    const std::int64_t stored = StoredGeneration(path, problem);
    ASSERT_GE(stored, 0) << problem << ", kill " << kill;
    // A commit can reach the file just before the kill stops its report.
    ASSERT_TRUE(stored == reported || stored == reported + 1)
        << "stored " << stored << ", last reported " << reported << ", kill " << kill;
    ASSERT_GE(stored, committed) << "kill " << kill;
    if (stored > committed) ++killedAfterCommits;
    committed = stored;
  }
  // The kills must have landed in the middle of saving, not only before the first save.
  EXPECT_GE(killedAfterCommits, Kills / 2);
  std::printf("%d kills, %d after new commits, generation %lld\n", Kills, killedAfterCommits,
              static_cast<long long>(committed));
}

}  // namespace
}  // namespace Engine
