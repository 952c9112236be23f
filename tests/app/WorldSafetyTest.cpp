#include "QubProcess.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <limits>

#include "engine/files/SaveFile.h"

#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

std::vector<std::string> SafetyWorld(const std::string& exec, const std::string& frames = "20000") {
  return {"--headless", "--frames", frames, "--skip-boot", "--world", "Held", "--seed", "7", "--exec", exec};
}

std::vector<std::string> WithDataDir(const QubProcess& owner, std::vector<std::string> args) {
  args.insert(args.begin(), {"--data-dir", owner.DataDir().string()});
  return args;
}

std::string ReadText(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

bool HasLine(const QubRun& run, const std::string& line) {
  for (const std::string& each : run.OutLines())
    if (each == line) return true;
  return false;
}

// A second process on a world that one plays is refused before it reads the file; the first
// keeps its changes, and its hold ends with it, also when it is killed.
TEST(WorldSafetyTest, ASecondProcessOnAWorldIsRefusedAndTheHoldEndsWithTheFirst) {
  QubProcess first;
  first.Start(SafetyWorld("wait init; setblock 3 20 5 33; save; echo held", "100000000"));
  ASSERT_TRUE(first.WaitForLine(R"(echo text="held")")) << first.Stop(SIGKILL).err;

  QubProcess second;
  auto refused = second.Run(WithDataDir(first, SafetyWorld("wait init; setblock 3 20 5 1; save; quit")), false);
  EXPECT_EQ(refused.exitCode, 3) << refused.out << refused.err;
  ASSERT_FALSE(refused.OutLines().empty()) << refused.err;
  const std::string line = refused.OutLines().front();
  EXPECT_EQ(line.rfind("error command=world reason=", 0), 0u) << line;
  EXPECT_NE(line.find("in use by another qub process (pid "), std::string::npos) << line;
  EXPECT_NE(refused.err.find("in use by another qub process"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out.find("save file="), std::string::npos) << refused.out;

  const QubRun killed = first.Stop(SIGKILL);
  EXPECT_EQ(killed.exitCode, -1);
  auto after = second.Run(WithDataDir(first, SafetyWorld("wait init; getblock 3 20 5; quit")), false);
  ASSERT_EQ(after.exitCode, 0) << after.out << after.err;
  EXPECT_TRUE(HasLine(after, "getblock x=3 y=20 z=5 id=33 name=Glass")) << after.out;
}

// The y of the "player" line's cell.
int CellY(const QubRun& run) {
  for (const std::string& line : run.OutLines()) {
    const auto cell = line.find(" cell=");
    if (line.rfind("player ", 0) != 0 || cell == std::string::npos) continue;
    const auto comma = line.find(',', cell);
    return std::stoi(line.substr(comma + 1));
  }
  return -1000000;
}

// A world saved with the player above or below the world's height starts again: the columns
// round the player are streamed whatever its height, and it is put on the ground (from above)
// or left where it was (below the lowest cell there is nothing to stand on).
TEST(WorldSafetyTest, AWorldSavedOutsideItsHeightStartsAgain) {
  struct Case {
    const char* y;
    bool onTheGround;
  };
  for (const Case& c : {Case{"200", true}, Case{"-200", false}}) {
    QubProcess qub;
    auto saved = qub.Run(SafetyWorld(std::string("wait init; tp 8 ") + c.y + " 8; wait frames 2; save; quit"));
    ASSERT_EQ(saved.exitCode, 0) << saved.out << saved.err;
    auto again = qub.Run(SafetyWorld("wait init; player; chunks; quit"), true, 120);
    ASSERT_EQ(again.exitCode, 0) << c.y << "\n" << again.out << again.err;
    const int y = CellY(again);
    if (c.onTheGround) {
      EXPECT_GT(y, 0) << again.out;
      EXPECT_LT(y, 128) << again.out;
    } else {
      EXPECT_EQ(y, -200) << again.out;
    }
  }
}

// At render distances that show fewer than 30 chunks, start-up waits for the chunks the
// distance shows.
TEST(WorldSafetyTest, SmallRenderDistancesStart) {
  for (const char* distance : {"0", "1", "2", "3"}) {
    QubProcess qub;
    auto args = SafetyWorld("wait init; chunks; quit");
    args.insert(args.end(), {"--render-distance", distance});
    auto run = qub.Run(args, true, 120);
    EXPECT_EQ(run.exitCode, 0) << distance << "\n" << run.out << run.err;
    EXPECT_EQ(run.err.find("WaitChunkLoad:"), std::string::npos) << run.err;
  }
}

void PatchByte(const std::filesystem::path& file, std::size_t offset, char value) {
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  bytes.seekp(static_cast<std::streamoff>(offset));
  bytes.put(value);
}

// A world file whose header SQLite would only read (a newer write version or schema format) is
// set aside as damaged and a fresh world is played and saved under its name, instead of a world
// that loads and then fails every save.
TEST(WorldSafetyTest, AWorldWhoseHeaderForbidsWritingIsSetAside) {
  for (const std::size_t offset : {std::size_t{18}, std::size_t{47}}) {
    QubProcess qub;
    ASSERT_EQ(qub.Run(SafetyWorld("wait init; setblock 3 20 5 33; save; quit")).exitCode, 0);
    const std::filesystem::path world = qub.DataDir() / "Worlds" / "Held";
    std::filesystem::remove(world.string() + "-wal");
    PatchByte(world, offset, offset == 18 ? 3 : 9);
    auto run = qub.Run(SafetyWorld("wait init; getblock 3 20 5; save; quit"));
    EXPECT_EQ(run.exitCode, 0) << offset << "\n" << run.out << run.err;
    EXPECT_TRUE(std::filesystem::exists(qub.DataDir() / "Worlds" / "Held.damaged")) << run.err;
    EXPECT_NE(run.err.find("is damaged"), std::string::npos) << run.err;
    EXPECT_FALSE(HasLine(run, "getblock x=3 y=20 z=5 id=33 name=Glass")) << run.out;
    EXPECT_EQ(run.err.find("readonly database"), std::string::npos) << run.err;
  }
}

// A saved player position the game cannot use (the smallest int, 1e30, NaN) is replaced by the
// start position; the world starts and keeps its changed blocks, instead of crashing the
// generation thread at every start.
TEST(WorldSafetyTest, AnUnusableSavedPositionFallsBackAndTheWorldIsKept) {
  for (const nlohmann::json& x : {nlohmann::json(-2147483648LL), nlohmann::json(1e30),
                                  nlohmann::json(std::numeric_limits<double>::quiet_NaN())}) {
    QubProcess qub;
    ASSERT_EQ(qub.Run(SafetyWorld("wait init; setblock 3 20 5 33; save; quit")).exitCode, 0);
    {
      auto opened = Engine::SaveFile::Open(qub.DataDir() / "Worlds" / "Held", Engine::SaveFile::Mode::OpenExisting);
      ASSERT_TRUE(opened.file) << opened.reason;
      nlohmann::json player = opened.file->Load("PlayerData").value;
      player["savePos"] = {x, 70, x};
      const auto entry = Engine::SaveFile::Entry::Of("PlayerData", player);
      ASSERT_TRUE(opened.file->Save({&entry, 1}));
    }
    auto run = qub.Run(SafetyWorld("wait init; getblock 3 20 5; player; quit"));
    ASSERT_EQ(run.exitCode, 0) << x << "\n" << run.out << run.err;
    EXPECT_TRUE(HasLine(run, "getblock x=3 y=20 z=5 id=33 name=Glass")) << run.out;
    EXPECT_NE(run.err.find("\"PlayerData\" savePos"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(qub.DataDir() / "Worlds" / "Held.damaged"));
  }
}

// A `tp` and a `save` in the same frame save the new position; a FIFO named prefs.json does
// not block the start; the previous run's log is kept as qub.log.1.
TEST(WorldSafetyTest, SmallerFaultsOfTheStart) {
  QubProcess qub;
  auto run = qub.Run(SafetyWorld("wait init; tp 8 90 -8; save; quit"));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  {
    auto opened = Engine::SaveFile::Open(qub.DataDir() / "Worlds" / "Held", Engine::SaveFile::Mode::OpenExisting);
    ASSERT_TRUE(opened.file) << opened.reason;
    EXPECT_EQ(opened.file->Load("PlayerData").value.at("savePos"), (nlohmann::json{8, 90, -8}));
  }
  const std::string firstLog = ReadText(qub.DataDir() / "qub.log");
  EXPECT_NE(firstLog.find("Init Completed"), std::string::npos);

  std::filesystem::remove(qub.DataDir() / "prefs.json");
  ASSERT_EQ(::mkfifo((qub.DataDir() / "prefs.json").c_str(), 0644), 0);
  auto again = qub.Run({"--headless", "--frames", "30"}, true, 30);
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.err.find("not a regular file"), std::string::npos) << again.err;
  EXPECT_EQ(ReadText(qub.DataDir() / "qub.log.1"), firstLog);
}

// A copy of the game (the program and its data folders) in `folder`; returns the program.
std::filesystem::path CopyOfTheGame(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(QUB_EXE).parent_path();
  fs::create_directories(folder);
  std::error_code linkError;
  fs::create_hard_link(QUB_EXE, folder / "qub", linkError);
  if (linkError) fs::copy_file(QUB_EXE, folder / "qub");
  for (const char* data : {"Resources", "StreamingAssets"})
    fs::copy(built / data, folder / data, fs::copy_options::recursive);
  return folder / "qub";
}

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Game data the game cannot run without ends the start at once with one line naming what is
// wrong and exit code 1, instead of an endless loading screen or a different, flat world.
TEST(WorldSafetyTest, BrokenGameDataEndsTheStartAtOnce) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    void (*breakIt)(const fs::path& game);
    const char* names;  // what the fatal line names
  };
  const Case cases[] = {
      {"truncated block table",
       [](const fs::path& game) {
         const std::string text = ReadText(game / "Resources/Tables/Table_Block.json");
         WriteText(game / "Resources/Tables/Table_Block.json", text.substr(0, text.size() / 2));
       },
       "Table_Block"},
      {"empty item table", [](const fs::path& game) { WriteText(game / "Resources/Tables/Table_Item.json", ""); },
       "Table_Item"},
      {"malformed table config", [](const fs::path& game) { WriteText(game / "Resources/ExcelDataConfig.json", "{ nope"); },
       "Table_Block"},
      {"no air", [](const fs::path& game) {
         nlohmann::json table = nlohmann::json::parse(ReadText(game / "Resources/Tables/Table_Block.json"));
         auto& rows = table.at("allBlockConfigs");
         rows.erase(std::remove_if(rows.begin(), rows.end(), [](const nlohmann::json& row) { return row.at("ID") == 255; }),
                    rows.end());
         WriteText(game / "Resources/Tables/Table_Block.json", table.dump());
       },
       "air"},
      {"no main bundle", [](const fs::path& game) { fs::remove(game / "StreamingAssets/MainBundle.zip"); }, "MainBundle.zip"},
      // The data one folder up is someone else's: the game reads only what sits beside it.
      {"data above the game's folder",
       [](const fs::path& game) {
         for (const char* data : {"Resources", "StreamingAssets"}) fs::rename(game / data, game.parent_path() / data);
       },
       "Table_Block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QubProcess qub;
    const fs::path program = CopyOfTheGame(qub.DataDir().parent_path() / "game");
    c.breakIt(program.parent_path());
    qub.UseExecutable(program);
    auto run = qub.Run(SafetyWorld("wait init; quit", "600"), true, 60);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const auto fatal = run.err.find("fatal: the game cannot start without its data: ");
    ASSERT_NE(fatal, std::string::npos) << run.err;
    const std::string line = run.err.substr(fatal, run.err.find('\n', fatal) - fatal);
    EXPECT_NE(line.find(c.names), std::string::npos) << line;
    EXPECT_EQ(run.err.find("Init Completed"), std::string::npos) << run.err;
  }
}

// Makes `folder` read-only for this process and the processes it starts (a read-only bind
// mount in a mount namespace of their own); false where the system does not allow it.
bool MakeReadOnlyHere(const std::filesystem::path& folder) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  return ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// A world in a folder that cannot be written is shown and played read-only, and the game says
// so; nothing is set aside and `save` is refused instead of failing in the background.
TEST(WorldSafetyTest, AWorldInAReadOnlyFolderIsPlayedReadOnly) {
  QubProcess qub;
  ASSERT_EQ(qub.Run(SafetyWorld("wait init; setblock 3 20 5 33; save; quit")).exitCode, 0);
  const std::filesystem::path worlds = qub.DataDir() / "Worlds";
  if (!MakeReadOnlyHere(worlds)) GTEST_SKIP() << "no mount namespace for a read-only folder";

  auto run = qub.Run(SafetyWorld(R"(wait init; getblock 3 20 5; menu; click "Play without saving"; menu; save)"));
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  const auto lines = run.OutLines();
  ASSERT_GE(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0].rfind("world file=", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("readonly=true"), std::string::npos) << lines[0];
  EXPECT_TRUE(HasLine(run, "getblock x=3 y=20 z=5 id=33 name=Glass")) << run.out;
  // The screen says so too, and lets the player play on without saving.
  const auto notice = std::find(lines.begin(), lines.end(), "menu screens=PlayMenu,ReadOnlyNotice");
  ASSERT_NE(notice, lines.end()) << run.out;
  EXPECT_TRUE(std::find(notice, lines.end(), "menu screens=PlayMenu") != lines.end()) << run.out;
  EXPECT_EQ(lines.back(), R"(error command=save reason="the world is played read-only: its folder cannot be written")");
  EXPECT_NE(run.err.find("playing it read-only"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(worlds / "Held.damaged"));
}

// Puts a small tmpfs of `bytes` over `folder`, with what the folder held, for this process and
// the processes it starts; false where the system does not allow it.
bool MountSmallDiskHere(const std::filesystem::path& folder, std::size_t bytes) {
  namespace fs = std::filesystem;
  const fs::path aside = folder.parent_path() / "aside";
  fs::copy(folder, aside, fs::copy_options::recursive);
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string size = "size=" + std::to_string(bytes);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) return false;
  fs::copy(aside, folder, fs::copy_options::recursive);
  return true;
}

// Writes `filler` until the disk that holds it has no room left.
void FillDisk(const std::filesystem::path& filler) {
  std::ofstream out(filler, std::ios::binary);
  const std::string block(4096, 'f');
  while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
  }
}

// A disk that fills up while the world is played makes the saves fail, loudly and without
// losing the session's changes, and saving recovers as soon as there is room again; the
// world's log stays within its limit all along instead of eating the disk.
TEST(WorldSafetyTest, AFullDiskLosesNothingAndSavingRecoversWhenThereIsRoom) {
  namespace fs = std::filesystem;
  QubProcess qub;
  ASSERT_EQ(qub.Run(SafetyWorld("wait init; save; quit")).exitCode, 0);
  const fs::path worlds = qub.DataDir() / "Worlds";
  if (!MountSmallDiskHere(worlds, 8u << 20)) GTEST_SKIP() << "no mount namespace for a small disk";
  // A name holding ".tmp" is never taken for a world.
  const fs::path filler = worlds / "filler.tmp";

  // Headless game seconds run at up to twenty times real time: 60 of them give the saving
  // thread (once a real second) a few tries while the disk is full.
  qub.Start(SafetyWorld("wait init; echo ready; wait seconds 20; setblock 3 20 5 33; wait seconds 60; "
                        "echo full; wait seconds 60; quit",
                        "100000000"));
  ASSERT_TRUE(qub.WaitForLine(R"(echo text="ready")"));
  FillDisk(filler);
  ASSERT_TRUE(qub.WaitForLine(R"(echo text="full")"));
  fs::remove(filler);
  const QubRun run = qub.Stop(0);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("cannot save"), std::string::npos) << "the full disk went unnoticed\n" << run.err;
  std::error_code error;
  const auto log = fs::file_size(worlds / "Held-wal", error);
  if (!error) {
    EXPECT_LE(log, Engine::SaveFile::WalLimitBytes);
  }

  const QubRun after = qub.Run(SafetyWorld("wait init; getblock 3 20 5; quit"));
  EXPECT_TRUE(HasLine(after, "getblock x=3 y=20 z=5 id=33 name=Glass")) << after.out << after.err;
  EXPECT_FALSE(fs::exists(worlds / "Held.damaged"));
}

}  // namespace
}  // namespace Qub::Testing
