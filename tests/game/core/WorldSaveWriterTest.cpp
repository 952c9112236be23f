#include "game/core/WorldSaveWriter.h"

#include <gtest/gtest.h>

#include "engine/files/SaveFile.h"
#include "support/TempFolder.h"

namespace Qub {
namespace {

// The assembled "MainWorld" must be exactly what encoding the whole array gives, at every size
// class of the array header (fixarray, array 16, array 32).
TEST(WorldSaveWriter, AssembledRecordsEqualTheEncodedArray) {
  for (int count : {0, 1, 15, 16, 65535, 65536}) {
    std::map<Engine::Int3, std::vector<std::uint8_t>, Int3Less> records;
    nlohmann::json whole = nlohmann::json::array();
    // Small values stand in for records: the header and the concatenation are what is tested.
    for (int i = 0; i < count; ++i)
      records[{i, 0, 0}] = Engine::SaveFile::Encode(nlohmann::json{{"p", i}});
    for (int i = 0; i < count; ++i) whole.push_back(nlohmann::json{{"p", i}});
    EXPECT_EQ(WorldSaveWriter::AssembleArray(records), Engine::SaveFile::Encode(whole)) << count;
  }
}

TEST(WorldSaveWriter, ChunksNotInTheCopyKeepTheirEarlierEncoding) {
  const ::Testing::TempFolder folder("qub-writer");
  const std::filesystem::path world = folder / "World";
  {
    WorldSaveWriter writer(world, nullptr, true);
    SaveCopy first;
    ChunkSaveDate changed({0, 0, 0});
    changed.changeBlocks[{1, 2, 3}] = 4;
    first.changedChunks = {std::make_shared<const ChunkSaveDate>(changed),
                           std::make_shared<const ChunkSaveDate>(ChunkSaveDate({16, 0, 0}))};
    ASSERT_TRUE(writer.SaveNow(first).ok);
    SaveCopy second;
    ChunkSaveDate later({16, 0, 0});
    later.changeBlocks[{5, 6, 7}] = 8;
    second.changedChunks = {std::make_shared<const ChunkSaveDate>(later)};
    ASSERT_TRUE(writer.SaveNow(second).ok);
  }
  auto opened = Engine::SaveFile::Open(world, Engine::SaveFile::Mode::OpenExisting);
  ASSERT_TRUE(opened.file) << opened.reason;
  const auto chunks = opened.file->Load("MainWorld").value;
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(ChunkSaveDate::FromJson(chunks[0]).changeBlocks.at({1, 2, 3}), 4u);
  EXPECT_EQ(ChunkSaveDate::FromJson(chunks[1]).changeBlocks.at({5, 6, 7}), 8u);
  opened.file.reset();
}

TEST(WorldSaveWriter, UnreadableWorldIsNeverWritten) {
  const ::Testing::TempFolder folder("qub-writer");
  const std::filesystem::path world = folder / "World";
  {
    WorldSaveWriter writer(world, nullptr, false);
    const auto report = writer.SaveNow(SaveCopy{});
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(report.error.empty());
    writer.Stop();
    EXPECT_FALSE(writer.SaveNow(SaveCopy{}).ok) << "a stopped writer answers at once";
  }
  EXPECT_FALSE(std::filesystem::exists(world));
}

// Saves that rewrite a large entry every time keep the log near its limit instead of letting it
// grow through the session.
TEST(WorldSaveWriter, TheLogStaysNearItsLimitThroughALongSession) {
  const ::Testing::TempFolder folder("qub-writer");
  const std::filesystem::path world = folder / "World";
  const std::filesystem::path wal = world.string() + "-wal";
  {
    WorldSaveWriter writer(world, nullptr, true);
    std::uintmax_t largest = 0;
    for (int save = 0; save < 120; ++save) {
      SaveCopy copy;
      copy.screenshot = std::make_shared<const std::vector<std::uint8_t>>(96 << 10, static_cast<std::uint8_t>(save));
      ASSERT_TRUE(writer.SaveNow(copy).ok);
      std::error_code error;
      largest = std::max(largest, std::filesystem::file_size(wal, error));
    }
    // One save's pages over the limit at most (about 11 MB were written).
    EXPECT_LT(largest, static_cast<std::uintmax_t>(Engine::SaveFile::WalLimitBytes + (256 << 10)));
  }
}

}  // namespace
}  // namespace Qub
