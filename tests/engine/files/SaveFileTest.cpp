/*
 * Tests the SQLite-backed world file from both sides: through SaveFile's own calls, and through
 * raw SQL or raw bytes that inspect or spoil the file behind its back. Most tests save numbered
 * generations, sets of entries that share one number, so a partly applied save shows up as a mix.
 * The rest cover refusal of unusable files, checkpoints, closed files, and reading on one
 * connection while another saves. Raw connections commit on their own, so their changes are
 * visible to a SaveFile that is still open.
 */
#include "support/FileSizeLimit.h"
#include "engine/files/SaveFile.h"

#include "FilesTestSupport.h"
#include "engine/files/WorldFolder.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <sys/resource.h>
#include <thread>

namespace Engine {
namespace {

using nlohmann::json;
using Testing::RawQuery;
using Testing::ReadBytes;
using Testing::TempFolder;
using Testing::WriteBytes;

// A failed open is recorded with its reason but does not stop the test; the caller then receives
// an empty pointer.
std::unique_ptr<SaveFile> OpenWorld(const std::filesystem::path& path,
                                    SaveFile::Mode mode = SaveFile::Mode::OpenOrCreate) {
  SaveFile::OpenResult opened = SaveFile::Open(path, mode);
  EXPECT_TRUE(opened.file) << opened.reason;
  return std::move(opened.file);
}

json LoadFound(SaveFile& file, const std::string& key) {
  SaveFile::LoadResult result = file.Load(key);
  EXPECT_EQ(result.status, SaveFile::LoadStatus::Found) << key << ": " << file.LastError();
  return result.value;
}

// Four entries that all carry the same generation.
std::vector<SaveFile::Entry> Generation(int generation) {
  std::vector<SaveFile::Entry> entries;
  for (const char* key : {"a", "b", "c", "d"}) {
    entries.push_back(SaveFile::Entry::Of(key, {{"generation", generation}}));
  }
  return entries;
}

// An entry without the field reads as -1, which no test saves, so it fails the comparison instead
// of passing by chance.
void ExpectGeneration(SaveFile& file, int generation) {
  for (const char* key : {"a", "b", "c", "d"}) {
    EXPECT_EQ(LoadFound(file, key).value("generation", -1), generation) << key;
  }
}

TEST(SaveFile, EveryValueKindSurvivesCloseAndReopenByteForByte) {
  TempFolder folder;
  // Includes values that a careless encoding would change: an integer beyond the signed 64-bit
  // range, a fraction with no exact binary form, text outside ASCII, and bytes containing zero.
  const std::vector<std::pair<std::string, json>> values = {
      {"null", nullptr},
      {"bool", true},
      {"int", -2147483648},
      {"uint64", std::numeric_limits<std::uint64_t>::max()},
      {"double", 0.1},
      {"text", "存档更新 My World"},
      {"bytes", json::binary({0x89, 'P', 'N', 'G', 0x00, 0xff})},
      {"empty", json::object()},
      {"chunk",
       {{"position", {16, 0, -32}},
        {"changeBlocks", json::array({json::array({1, 2, 3}), 255})},
        {"blockSaveItems", json::array({nullptr, {{"id", 3}, {"count", 64}}})}}},
  };
  std::vector<SaveFile::Entry> entries;
  for (const auto& [key, value] : values) entries.push_back(SaveFile::Entry::Of(key, value));
  {
    auto file = OpenWorld(folder / "world");
    ASSERT_TRUE(file->Save(entries)) << file->LastError();
    EXPECT_EQ(file->Load("missing").status, SaveFile::LoadStatus::Missing);
    ASSERT_TRUE(file->Close()) << file->LastError();
  }
  // Read as hex over a raw connection, so the comparison covers the stored encoding and not just
  // equal JSON values. Sorting by key makes the two lists line up.
  const auto firstBytes = RawQuery(folder / "world", "SELECT hex(value) FROM kv ORDER BY key");

  // Load, then save what was loaded: the stored bytes must not drift.
  auto file = OpenWorld(folder / "world", SaveFile::Mode::OpenExisting);
  std::vector<SaveFile::Entry> again;
  for (const auto& [key, value] : values) {
    json loaded = LoadFound(*file, key);
    EXPECT_EQ(loaded, value) << key;
    // Built from the loaded value, not the original, so any change made by decoding would reach
    // the second save.
    again.push_back(SaveFile::Entry::Of(key, loaded));
  }
  ASSERT_TRUE(file->Save(again));
  file->Close();
  EXPECT_EQ(RawQuery(folder / "world", "SELECT hex(value) FROM kv ORDER BY key"), firstBytes);
}

TEST(SaveFile, FailureInTheMiddleKeepsThePreviousGenerationOfEveryEntry) {
  TempFolder folder;
  auto file = OpenWorld(folder / "world");
  // The rows must exist first: the trigger below fires on UPDATE, not on a first insert.
  ASSERT_TRUE(file->Save(Generation(1)));
  // Another connection makes the third write of the next save fail.
  ASSERT_TRUE(RawQuery(folder / "world",
                       "CREATE TRIGGER refuse BEFORE UPDATE ON kv WHEN NEW.key = 'c'"
                       " BEGIN SELECT RAISE(ABORT, 'disk says no'); END")
                  .empty());

  // Entries a and b are written before c is refused. ABORT undoes only the failing statement and
  // leaves the transaction open, so the save itself has to roll back the earlier two.
  EXPECT_FALSE(file->Save(Generation(2)));
  // The message must name the entry that failed.
  EXPECT_NE(file->LastError().find("\"c\""), std::string::npos) << file->LastError();
  ExpectGeneration(*file, 1);

  // The same connection retries once the cause is gone.
  ASSERT_TRUE(RawQuery(folder / "world", "DROP TRIGGER refuse").empty());
  // This would fail if the refused save had left its transaction open on the connection.
  EXPECT_TRUE(file->Save(Generation(3))) << file->LastError();
  ExpectGeneration(*file, 3);
}

using ::Testing::FileSizeLimit;

TEST(SaveFile, FullDiskRollsBackAndTheRetrySucceeds) {
  TempFolder folder;
  auto file = OpenWorld(folder / "world");
  ASSERT_TRUE(file->Save(Generation(1)));
  std::vector<SaveFile::Entry> big = Generation(2);
  // A 4 MiB value against the 256 KiB limit below, so the save cannot fit.
  big.push_back(SaveFile::Entry::Of("screenshot", json::binary(std::vector<std::uint8_t>(
                                                      4 << 20, 0x5a))));
  {
    // The limit lasts for this block only. Reads inside it must still work and show the old
    // generation, and the save after it must succeed.
    FileSizeLimit limit(256 << 10);
    EXPECT_FALSE(file->Save(big));
    EXPECT_FALSE(file->LastError().empty());
    ExpectGeneration(*file, 1);
    EXPECT_EQ(file->Load("screenshot").status, SaveFile::LoadStatus::Missing);
  }
  EXPECT_TRUE(file->Save(big)) << file->LastError();
  ExpectGeneration(*file, 2);
  file->Close();
  EXPECT_EQ(RawQuery(folder / "world", "PRAGMA integrity_check"),
            std::vector<std::string>{"ok"});
}

TEST(SaveFile, ValueThatDoesNotDecodeIsAnErrorNotADefault) {
  TempFolder folder;
  auto file = OpenWorld(folder / "world");
  ASSERT_TRUE(file->Save(Generation(1)));
  // The planted rows cover both ways to be unreadable: blobs whose bytes do not decode, and values
  // that are text or NULL instead of a blob.
  ASSERT_TRUE(RawQuery(folder / "world",
                       "INSERT INTO kv VALUES('torn', x'85a3'), ('text', 'plain'),"
                       " ('null', NULL), ('trailing', x'01ff')")
                  .empty());
  for (const char* key : {"torn", "text", "null", "trailing"}) {
    EXPECT_EQ(file->Load(key).status, SaveFile::LoadStatus::Undecodable) << key;
    EXPECT_NE(file->LastError().find(key), std::string::npos) << file->LastError();
  }
  // Broken rows must not spoil their neighbours.
  ExpectGeneration(*file, 1);
}

// One way to make a file unusable, with the error that opening it must report.
struct RefusedCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*plant)(const std::filesystem::path& file);
  SaveFileError error;
};

// A world with enough rows to span several pages, checkpointed into the main file.
void PlantWorld(const std::filesystem::path& file) {
  auto world = OpenWorld(file);
  std::vector<SaveFile::Entry> entries;
  // 200 values of 300 characters are at least 60,000 bytes, well above the 3 * 4096 = 12,288 that
  // the overwriting case requires.
  for (int i = 0; i < 200; ++i) {
    entries.push_back(SaveFile::Entry::Of("chunk" + std::to_string(i), std::string(300, 'x')));
  }
  ASSERT_TRUE(world->Save(entries));
  world->Close();
}

const RefusedCase refusedCases[] = {
    {"garbage page",
     [](const std::filesystem::path& f) { WriteBytes(f, std::string(4096, '\x7f')); },
     SaveFileError::NotADatabase},
    {"short text", [](const std::filesystem::path& f) { WriteBytes(f, "hello world"); },
     SaveFileError::NotADatabase},
    {"other program",
     [](const std::filesystem::path& f) { RawQuery(f, "CREATE TABLE notes(text)"); },
     SaveFileError::Foreign},
    {"other application_id",
     [](const std::filesystem::path& f) {
       // The table has the expected name, so only the application id can tell that this file
       // belongs to another program.
       RawQuery(f, "PRAGMA application_id=4660; CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
     },
     SaveFileError::Foreign},
    {"table gone",
     [](const std::filesystem::path& f) {
       // Starting from a real world makes the missing table count as damage; a database that was
       // never a world is reported as foreign.
       PlantWorld(f);
       RawQuery(f, "DROP TABLE kv");
     },
     SaveFileError::Damaged},
    {"empty file", [](const std::filesystem::path& f) { WriteBytes(f, ""); }, SaveFileError::NotADatabase},
    {"one byte", [](const std::filesystem::path& f) { WriteBytes(f, "S"); }, SaveFileError::NotADatabase},
    // SQLite would open it read-only and fail every save.
    {"write version too new",
     [](const std::filesystem::path& f) {
       PlantWorld(f);
       std::string bytes = ReadBytes(f);
       // Byte 18 of an SQLite header is the write version: 1 for a rollback journal, 2 for a
       // write-ahead log.
       bytes[18] = 3;
       WriteBytes(f, bytes);
     },
     SaveFileError::Damaged},
    {"schema format too new",
     [](const std::filesystem::path& f) {
       PlantWorld(f);
       std::string bytes = ReadBytes(f);
       // The low byte of the big-endian schema format number at offset 44; SQLite defines formats
       // 1 to 4.
       bytes[47] = 9;
       WriteBytes(f, bytes);
     },
     SaveFileError::Damaged},
    {"pages overwritten",
     [](const std::filesystem::path& f) {
       PlantWorld(f);
       std::string bytes = ReadBytes(f);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // The first 4096 bytes, header included, stay intact, so the file still looks like a world
       // and the damage has to be found further in.
       for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
       WriteBytes(f, bytes);
     },
     SaveFileError::Damaged},
};

TEST(SaveFile, UnreadableFilesAreRefusedUntouchedAndSetAside) {
  for (const RefusedCase& refused : refusedCases) {
    SCOPED_TRACE(refused.name);
    // A new folder for each case keeps the name world.damaged free, so the expected name needs no
    // suffix.
    TempFolder folder;
    const std::filesystem::path path = folder / "world";
    refused.plant(path);
    const std::string before = ReadBytes(path);

    // Even the mode that may create a file must not replace or alter one it refuses, which the
    // byte comparison below confirms.
    SaveFile::OpenResult opened = SaveFile::Open(path, SaveFile::Mode::OpenOrCreate);
    EXPECT_FALSE(opened.file);
    EXPECT_EQ(opened.error, refused.error) << opened.reason;
    EXPECT_TRUE(opened.IsDamage());
    EXPECT_FALSE(opened.reason.empty());
    EXPECT_EQ(ReadBytes(path), before);

    // Planted only after the open attempt, to check that the log is moved together with its main
    // file.
    WriteBytes(folder / "world-wal", "log");
    LogCapture capture;
    auto kept = WorldFolder(folder.Path()).MarkDamaged("world", opened.reason);
    ASSERT_EQ(kept, "world.damaged");
    EXPECT_EQ(capture.Count(opened.reason), 1);
    EXPECT_EQ(ReadBytes(folder / "world.damaged"), before);
    EXPECT_EQ(ReadBytes(folder / "world.damaged-wal"), "log");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(folder / "world-wal"));
  }
}

TEST(SaveFile, OpenExistingNeverCreatesAFile) {
  TempFolder folder;
  SaveFile::OpenResult opened = SaveFile::Open(folder / "nothing", SaveFile::Mode::OpenExisting);
  EXPECT_FALSE(opened.file);
  EXPECT_EQ(opened.error, SaveFileError::CannotOpen);
  // A file that is not there is no damage, so there is nothing to set aside.
  EXPECT_FALSE(opened.IsDamage());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(SaveFile, CheckpointLeavesTheMainFileComplete) {
  TempFolder folder;
  auto file = OpenWorld(folder / "world");
  ASSERT_TRUE(file->Save(Generation(4)));
  // The save must still sit in the log at this point, or the checkpoint would have nothing to
  // prove.
  ASSERT_GT(std::filesystem::file_size(folder / "world-wal"), 0u);
  ASSERT_TRUE(file->Checkpoint()) << file->LastError();
  EXPECT_EQ(std::filesystem::file_size(folder / "world-wal"), 0u);

  // Copied without its log while the original is still open, so the copy holds only what the
  // checkpoint moved into the main file.
  std::filesystem::copy_file(folder / "world", folder / "alone");
  auto alone = OpenWorld(folder / "alone", SaveFile::Mode::OpenExisting);
  ExpectGeneration(*alone, 4);
}

TEST(SaveFile, ClosedFileRefusesCalls) {
  TempFolder folder;
  auto file = OpenWorld(folder / "world");
  ASSERT_TRUE(file->Close());
  EXPECT_FALSE(file->Save(Generation(1)));
  // Failed, not Missing: a closed file cannot say whether the entry exists.
  EXPECT_EQ(file->Load("a").status, SaveFile::LoadStatus::Failed);
  EXPECT_FALSE(file->Checkpoint());
  // Closing again is harmless and reports success.
  EXPECT_TRUE(file->Close());
}

TEST(SaveFile, OwnerThreadSavesWhileAnotherConnectionReads) {
  TempFolder folder;
  auto owned = OpenWorld(folder / "world");
  // This generation has no payload entry, so the reader finds it missing until the thread's first
  // save commits.
  ASSERT_TRUE(owned->Save(Generation(0)));
  constexpr int Saves = 300;
  // Opened here, handed to the saving thread, handed back by the join.
  std::thread saver([&file = *owned] {
    for (int generation = 1; generation <= Saves; ++generation) {
      std::vector<SaveFile::Entry> entries = Generation(generation);
      entries.push_back(SaveFile::Entry::Of(
          "payload", json::array({generation, std::string(2000, 'p'), generation})));
      // Records the failure without ending the loop, so later generations are still attempted.
      if (!file.Save(entries)) ADD_FAILURE() << file.LastError();
    }
  });
  auto reader = OpenWorld(folder / "world", SaveFile::Mode::OpenExisting);
  int seen = 0;
  while (seen < Saves) {
    SaveFile::LoadResult payload = reader->Load("payload");
    if (payload.status == SaveFile::LoadStatus::Missing) continue;
    ASSERT_EQ(payload.status, SaveFile::LoadStatus::Found) << reader->LastError();
    // The generation stands on both sides of 2000 characters, so a value pieced together from two
    // saves would not match.
    ASSERT_EQ(payload.value[0], payload.value[2]);
    int generation = payload.value[0];
    // The reader may see the same generation again or skip some, but must never go back to an
    // older one.
    ASSERT_GE(generation, seen);
    seen = generation;
  }
  // From here on the main thread may use the saving connection again.
  saver.join();
  reader->Close();
  EXPECT_TRUE(owned->Checkpoint()) << owned->LastError();
  ExpectGeneration(*owned, Saves);
}

}  // namespace
}  // namespace Engine
