/*
 * Tests reading from zip archives that each test writes into its own temporary folder. They cover
 * exact path lookup, separation between archives that hold the same path, sharing of one open
 * archive between holders, and refusal of files that cannot be mounted. Expected failures are
 * checked twice, by the empty result and by the logged message.
 */
#include "engine/files/AssetArchive.h"

#include "ArchiveTestSupport.h"
#include "FilesTestSupport.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// Turns a failed read into a visible marker, so it cannot be mistaken for an entry that exists but
// is empty.
std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

TEST(AssetArchive, ReadsEntriesByTheirExactPath) {
  Testing::TempFolder temp;
  Testing::WriteZip(temp / "A.zip", {{"Assets/Res/a.txt", "alpha"}, {"Assets/Res/empty.txt", ""}});
  auto archive = AssetArchive::Open(temp / "A.zip");
  ASSERT_TRUE(archive);
  EXPECT_TRUE(archive->Contains("Assets/Res/a.txt"));
  EXPECT_EQ(Text(archive->Read("Assets/Res/a.txt")), "alpha");
  EXPECT_EQ(Text(archive->Read("Assets/Res/empty.txt")), "");

  LogCapture log;
  // Paths are case-sensitive, folders are not files, and nothing escapes the archive.
  for (const char* address : {"assets/res/a.txt", "Assets/Res", "", "../A.zip", "Assets/Res/b.txt"})
    EXPECT_FALSE(archive->Contains(address)) << address;
  EXPECT_FALSE(archive->Read("Assets/Res/b.txt"));
  EXPECT_EQ(log.Count("cannot read Assets/Res/b.txt"), 1);
}

TEST(AssetArchive, EachArchiveAnswersForItselfOnly) {
  Testing::TempFolder temp;
  Testing::WriteZip(temp / "A.zip", {{"same.txt", "from A"}, {"only-a.txt", "a"}});
  Testing::WriteZip(temp / "B.zip", {{"same.txt", "from B"}});
  auto a = AssetArchive::Open(temp / "A.zip");
  auto b = AssetArchive::Open(temp / "B.zip");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Text(a->Read("same.txt")), "from A");
  EXPECT_EQ(Text(b->Read("same.txt")), "from B");
  EXPECT_FALSE(b->Contains("only-a.txt"));
}

TEST(AssetArchive, OpeningTwiceSharesOneMountUntilTheLastHolderLetsGo) {
  Testing::TempFolder temp;
  Testing::WriteZip(temp / "A.zip", {{"a.txt", "alpha"}});
  auto first = AssetArchive::Open(temp / "A.zip");
  // The same file spelled differently, through a folder that was never created, so sharing cannot
  // depend on the path's literal text.
  auto second = AssetArchive::Open(temp / "sub" / ".." / "A.zip");
  EXPECT_EQ(first, second);
  // The remaining holder must still be able to read after this one lets go.
  first.reset();
  EXPECT_EQ(Text(second->Read("a.txt")), "alpha");
  second.reset();
  // With no holder left, opening has to work afresh.
  auto again = AssetArchive::Open(temp / "A.zip");
  ASSERT_TRUE(again);
  EXPECT_EQ(Text(again->Read("a.txt")), "alpha");
}

TEST(AssetArchive, UnreadableArchivesAreRefusedWithTheReason) {
  Testing::TempFolder temp;
  Testing::WriteBytes(temp / "junk.zip", "this is not a zip archive");
  LogCapture log;
  EXPECT_FALSE(AssetArchive::Open(temp / "junk.zip"));
  EXPECT_FALSE(AssetArchive::Open(temp / "missing.zip"));
  EXPECT_EQ(log.Count("junk.zip cannot be mounted: "), 1);
  EXPECT_EQ(log.Count("missing.zip cannot be mounted: "), 1);
}

}  // namespace
}  // namespace Engine
