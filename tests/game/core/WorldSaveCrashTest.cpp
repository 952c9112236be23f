// The saving thread's writes survive a kill: a child process saves a changing world through
// WorldSaveWriter in a loop and is killed with SIGKILL at random moments. After every kill the
// world passes integrity_check and every entry holds the same generation, the last one the
// child saw committed (or the one it was committing), never a mix.

#include "game/core/WorldSaveWriter.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "game/data/SaveJson.h"
#include "tests/engine/files/FilesTestSupport.h"

namespace Qub {
namespace {

constexpr int Kills = 200;

// Generation g written into every one of the six entries, with sizes that change with g.
SaveCopy Generation(std::int32_t g) {
  SaveCopy copy;
  copy.worldInfo = WorldInfo(g, "Crash");
  ChunkSaveDate record({16 * (g % 7), 0, 0});
  for (int i = 0; i < 1 + g % 60; ++i) record.changeBlocks[{i % 16, i, 0}] = static_cast<std::uint32_t>(g % 256);
  record.changeBlocks[{0, 127, 15}] = static_cast<std::uint32_t>(g);
  copy.changedChunks.push_back(std::make_shared<const ChunkSaveDate>(record));
  copy.playerData.health = g;
  copy.revivePos = {g, 80, 0};
  copy.blockForward[{0, 0, 0}] = {static_cast<float>(g), 0, 0};
  copy.screenshot = std::make_shared<const std::vector<std::uint8_t>>(
      std::vector<std::uint8_t>(static_cast<std::size_t>(g % 5000), static_cast<std::uint8_t>(g)));
  return copy;
}

[[noreturn]] void SaveForever(const std::filesystem::path& path, int report) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto opened = Engine::SaveFile::Open(path, Engine::SaveFile::Mode::OpenOrCreate);
  if (!opened.file) ::_exit(2);
  const auto stored = opened.file->Load("WorldInfo");
  std::int32_t g = stored.status == Engine::SaveFile::LoadStatus::Found ? stored.value.at("seed").get<std::int32_t>() : 0;
  WorldSaveWriter writer(path, std::move(opened.file), true, std::chrono::hours(1));
  for (;;) {
    ++g;
    if (!writer.SaveNow(Generation(g)).ok) ::_exit(3);
    if (::write(report, &g, sizeof g) != sizeof g) ::_exit(4);
  }
}

// The generation every entry holds; -1 (with the problem) for a mix or a damaged file.
std::int32_t StoredGeneration(const std::filesystem::path& path, std::string& problem) {
  if (!std::filesystem::exists(path)) return 0;
  if (Engine::Testing::RawQuery(path, "PRAGMA integrity_check") != std::vector<std::string>{"ok"}) {
    problem = "integrity_check failed";
    return -1;
  }
  auto opened = Engine::SaveFile::Open(path, Engine::SaveFile::Mode::OpenExisting);
  if (!opened.file) {
    problem = opened.reason;
    return -1;
  }
  const auto world = opened.file->Load("WorldInfo");
  if (world.status == Engine::SaveFile::LoadStatus::Missing) return 0;
  const std::int32_t g = world.value.at("seed").get<std::int32_t>();
  const auto chunks = opened.file->Load("MainWorld").value;
  bool found = false;
  // Read raw: the generation stands in for a block id, beyond the ids a loaded world keeps.
  for (const auto& each : chunks) {
    if (each.at("position") != nlohmann::json{16 * (g % 7), 0, 0}) continue;
    for (const auto& pair : each.at("changeBlocks"))
      if (pair.at(0) == nlohmann::json{0, 127, 15}) found = pair.at(1).get<std::int64_t>() == g;
  }
  const bool same = found && opened.file->Load("PlayerData").value.at("health").get<std::int32_t>() == g &&
                    SaveJson::ToInt3(opened.file->Load("PlayerRevivePos").value).x == g &&
                    opened.file->Load("BlockForwardData").value.at(0).at(1).at(0).get<float>() == static_cast<float>(g) &&
                    opened.file->Load("Screenshot").value.get_binary().size() == static_cast<std::size_t>(g % 5000);
  if (!same) {
    problem = "entries hold different generations";
    return -1;
  }
  return g;
}

TEST(WorldSaveCrash, KilledSaverLeavesOneGenerationInEveryEntry) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the thread sanitizer cannot start the saving thread in a forked child";
#endif
  Engine::Testing::TempFolder folder;
  const std::filesystem::path path = folder / "world";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> waitMicroseconds(0, 8000);

  std::int32_t committed = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(path, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::int32_t reported = committed;
    std::int32_t g = 0;
    // Every other kill waits for the child's first commit, so the run moves on however busy
    // the machine is; the others may strike before it.
    pollfd report{pipeEnds[0], POLLIN, 0};
    if (kill % 2 == 1 && ::poll(&report, 1, 10000) == 1 && ::read(pipeEnds[0], &g, sizeof g) == sizeof g) reported = g;
    ::usleep(static_cast<useconds_t>(waitMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    while (::read(pipeEnds[0], &g, sizeof g) == sizeof g) reported = g;
    ::close(pipeEnds[0]);

    std::string problem;
    const std::int32_t stored = StoredGeneration(path, problem);
    ASSERT_GE(stored, 0) << "kill " << kill << ": " << problem;
    // The child may die after a commit and before reporting it.
    ASSERT_TRUE(stored == reported || stored == reported + 1)
        << "kill " << kill << ": stored " << stored << ", reported " << reported;
    committed = stored;
  }
  EXPECT_GT(committed, Kills / 4) << "the kills left too little time to save";
}

}  // namespace
}  // namespace Qub
