/*
 * Packs a world into a zip, unpacks it elsewhere and checks that its saves came along, also those
 * that were only in the write-ahead log. Worlds are made and read back through SaveFile, so a
 * match means that the result opens as a database. The other tests feed missing, foreign, cut and
 * altered zips to Extract and check that neither the target nor a temporary is left.
 */
#include "engine/files/WorldArchive.h"

#include "FilesTestSupport.h"
#include "engine/files/SaveFile.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace Engine {
namespace {

using Testing::ReadBytes;
using Testing::TempFolder;
using Testing::WriteBytes;

// A world whose last save is only in its log, as a running game leaves it: `open` keeps it
// open (closing it would checkpoint the log into the file).
void PlantLiveWorld(const std::filesystem::path& world, const std::string& tag, std::unique_ptr<SaveFile>& open) {
  // ASSERT macros return from the function they are in and so need a void one; that is why the
  // open world goes out through `open`.
  SaveFile::OpenResult opened = SaveFile::Open(world, SaveFile::Mode::OpenOrCreate);
  ASSERT_TRUE(opened.file) << opened.reason;
  const SaveFile::Entry entry = SaveFile::Entry::Of("WorldInfo", {{"tag", tag}});
  ASSERT_TRUE(opened.file->Save({&entry, 1}));
  open = std::move(opened.file);
}

// Problems come back as text instead of failing here, so the caller's EXPECT_EQ prints the reason
// in place of the tag.
std::string ArchivedTag(const std::filesystem::path& world) {
  SaveFile::OpenResult opened = SaveFile::Open(world, SaveFile::Mode::ReadOnly);
  if (!opened.file) return "cannot open: " + opened.reason;
  SaveFile::LoadResult info = opened.file->Load("WorldInfo");
  return info.status == SaveFile::LoadStatus::Found ? info.value.value("tag", "?") : "missing";
}

void WriteZip(const std::filesystem::path& zip, const std::string& entryName, const std::string& bytes) {
  int code = 0;
  zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  // libzip takes this buffer over (last argument 1) and releases it with free(), so it must come
  // from malloc. It is read only at zip_close, which is why the caller's string is copied. The
  // extra byte avoids malloc(0), which may return null.
  char* copy = static_cast<char*>(malloc(bytes.size() + 1));
  memcpy(copy, bytes.data(), bytes.size());
  zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
  ASSERT_GE(zip_file_add(archive, entryName.c_str(), source, 0), 0);
  ASSERT_EQ(zip_close(archive), 0);
}

TEST(WorldArchive, AnExportedWorldComesBackWholeWithTheSavesOfItsLog) {
  TempFolder folder;
  std::unique_ptr<SaveFile> live;
  PlantLiveWorld(folder / "Home", "latest", live);
  // Without a filled log the test would pass even if Export ignored the log.
  ASSERT_GT(std::filesystem::file_size(folder / "Home-wal"), 0u);
  std::string error;
  const std::int64_t bytes = WorldArchive::Export(folder / "Home", folder / "out" / "Home.zip", &error);
  // A result below zero means failure; success gives a positive number.
  ASSERT_LT(bytes, 0) << "the folder of the zip is not made here";
  std::filesystem::create_directory(folder / "out");
  ASSERT_GT(WorldArchive::Export(folder / "Home", folder / "out" / "Home.zip", &error), 0) << error;
  // Only the zip is left behind: no copy, no temporary.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "out"), {}), 1);

  ASSERT_TRUE(WorldArchive::Extract(folder / "out" / "Home.zip", folder / "Back", &error)) << error;
  EXPECT_EQ(ArchivedTag(folder / "Back"), "latest");
  // Never over a file that is there.
  EXPECT_FALSE(WorldArchive::Extract(folder / "out" / "Home.zip", folder / "Back", &error));
}

TEST(WorldArchive, BadZipsLeaveNothingBehindAndSayWhy) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  // A zip that is absent and one of the wrong format give the same reason; a readable zip with the
  // wrong entry gives its own.
  const std::vector<Case> cases = {
      {"missing", [](const std::filesystem::path&) {}, "cannot read"},
      {"not a zip", [](const std::filesystem::path& zip) { WriteBytes(zip, "PK not really"); }, "cannot read"},
      {"no world inside", [](const std::filesystem::path& zip) { WriteZip(zip, "other.txt", "hello"); }, "holds no world"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path zip = folder / (std::string(c.what) + ".zip");
    c.make(zip);
    std::string error;
    EXPECT_FALSE(WorldArchive::Extract(zip, folder / "target", &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "target")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(folder / "target.import.tmp")) << c.what;
  }
}

TEST(WorldArchive, ACutZipIsRefused) {
  TempFolder folder;
  std::unique_ptr<SaveFile> live;
  PlantLiveWorld(folder / "Home", "x", live);
  std::string error;
  ASSERT_GT(WorldArchive::Export(folder / "Home", folder / "Home.zip", &error), 0) << error;
  std::string bytes = ReadBytes(folder / "Home.zip");
  // A zip keeps its directory at the end, so the first half has none.
  WriteBytes(folder / "Cut.zip", bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(WorldArchive::Extract(folder / "Cut.zip", folder / "target", &error));
  EXPECT_FALSE(std::filesystem::exists(folder / "target"));

  // A changed byte inside the packed world fails its checksum.
  bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 0x5A);
  // XOR with a nonzero value always changes the byte and the length stays the same. The directory
  // at the end is whole, so this zip gets further than the cut one, and the temporary is checked
  // as well.
  WriteBytes(folder / "Changed.zip", bytes);
  EXPECT_FALSE(WorldArchive::Extract(folder / "Changed.zip", folder / "target", &error));
  EXPECT_FALSE(std::filesystem::exists(folder / "target"));
  EXPECT_FALSE(std::filesystem::exists(folder / "target.import.tmp"));
}

}  // namespace
}  // namespace Engine
