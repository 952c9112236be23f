// Generated variants of a real world file, each opened as a player's start would open it: every
// one ends as the world, as a set-aside copy with a fresh world, or as a clear refusal (a
// default world that is not saved), with no crash and no hang. Run under the address and
// undefined-behaviour sanitizers too (label asan).

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <random>

#include "engine/files/SaveFile.h"
#include "engine/log/Log.h"
#include "game/blocks/Block.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/data/SaveJson.h"
#include "game/data/ToolItemData.h"
#include "tests/game/core/SaveTestSupport.h"

namespace Qub {
namespace {

using nlohmann::json;

struct Variant {
  // Mostly for the trace, but the test also matches "empty log" by name to write a log of zero
  // length, since an empty wal otherwise means no log file.
  std::string name;
  std::string bytes;     // the world file
  std::string wal;       // its "-wal" beside it; empty for none
};

// Gives two digits per byte, the high half first, for use in a SQL blob literal: 0x2a becomes
// "2a", from 0x2a >> 4 = 2 and 0x2a & 15 = 10.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

class WorldCorruption : public Testing::SaveTest {
protected:
  // A world with several pages of chunk records, storage, the player's lists, facings and a
  // screenshot, as the game saves it.
  std::string MakeRealWorld() {
    SaveDataManager& save = LoadWorld();
    save.SaveWorldInfo(WorldInfo(-12345, "Filled"));
    for (int chunk = 0; chunk < 40; ++chunk) {
      ChunkSaveDate record = save.LoadChunkSaveData({16 * chunk, 0, -32});
      // The remainders keep x and z inside the chunk: cell 49 lands at x = 1, y = 69, and chunk 39
      // uses z = 7.
      for (int cell = 0; cell < 50; ++cell) record.ModifyBlocks({cell % 16, 20 + cell, chunk % 16}, static_cast<std::uint32_t>(cell));
    }
    save.SaveBlock({16, 0, -32}, {17, 5, -30},
                   {std::make_shared<ToolItemData>(130, 1, 17), nullptr, std::make_shared<BagItemData>(4, 33)});
    PlayerData& player = save.saveAllData.playerData;
    player.savePos = {7, 64, -3};
    player.uses = BagItemData::Slots{std::make_shared<BagItemData>(1, 64), nullptr};
    save.saveAllData.PlayerRevivePos = {5, 70, 5};
    Block::DeserializeForwardData({{{16, 61, -28}, {0.0f, 0.0f, -1.0f}}});
    save.screenshot = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(20000, 0x42));
    EXPECT_TRUE(save.SaveData().ok);
    // The scene ends before the file is read, as the returned bytes must be the whole world by
    // themselves; anything held only in a "-wal" log would be lost.
    UnloadWorld();
    std::string bytes = Engine::Testing::ReadBytes(WorldPath());
    Clear();
    return bytes;
  }

  // Empties the worlds folder, side logs and set-aside copies included. A log left behind would
  // lie beside the next variant's main file and could change how that one opens.
  void Clear() {
    for (const auto& entry : std::filesystem::directory_iterator(WorldSaveInfo::DirectoryName()))
      std::filesystem::remove(entry.path());
  }

  // The real world with one entry's stored value replaced by `value`'s encoding.
  std::string WithEntry(const std::string& real, const std::string& key, const json& value) {
    Engine::Testing::WriteBytes(WorldPath(), real);
    // Editing through a query keeps the database itself valid, so these variants test how the game
    // reads an odd value, while the flipped and cut files test broken storage.
    Engine::Testing::RawQuery(WorldPath(), "UPDATE kv SET value = x'" + Hex(Engine::SaveFile::Encode(value)) +
                                               "' WHERE key = '" + key + "'");
    std::string bytes = Engine::Testing::ReadBytes(WorldPath());
    Clear();
    return bytes;
  }

  // The stored value of one entry of the real world.
  json EntryOf(const std::string& real, const std::string& key) {
    Engine::Testing::WriteBytes(WorldPath(), real);
    json value;
    {
      // The inner scope closes the file before Clear removes it. If the file does not open, the
      // result stays null.
      auto opened = Engine::SaveFile::Open(WorldPath(), Engine::SaveFile::Mode::OpenExisting);
      if (opened.file) value = opened.file->Load(key).value;
    }
    Clear();
    return value;
  }

  // A log written by a save that never reached the main file (a crash), of `world`'s bytes.
  std::string CrashLog(const std::string& world) {
    Engine::Testing::WriteBytes(WorldPath(), world);
    std::string wal;
    {
      auto opened = Engine::SaveFile::Open(WorldPath(), Engine::SaveFile::Mode::OpenExisting);
      if (opened.file) {
        const auto entry = Engine::SaveFile::Entry::Of("PlayerRevivePos", json{1, 2, 3});
        opened.file->Save({&entry, 1});
        // Copied while the database is still open: SQLite moves the log into the main file and
        // deletes it when the last connection closes, so after this scope there would be nothing
        // to read.
        wal = Engine::Testing::ReadBytes(WorldPath().string() + "-wal");
      }
    }
    Clear();
    return wal;
  }

  // Builds the full list before any variant is opened, because WithEntry, EntryOf and CrashLog use
  // the same world path as the test and clear the folder behind them. The input must be larger
  // than a page plus one byte for the fixed lengths and offsets to fall inside it.
  std::vector<Variant> Variants(const std::string& real) {
    std::vector<Variant> variants;
    // The fixed seed gives the same variants for the same input, so a failing one can be met again
    // by its name.
    std::mt19937 random(20);
    const std::size_t page = 4096;
    const std::size_t pages = real.size() / page;

    // Lengths on both sides of the boundaries: 99 and 100 around the end of the file header, 4095
    // to 4097 around the first page, and the full size less one byte.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{99}, std::size_t{100},
                               std::size_t{512}, page - 1, page, page + 1, real.size() - 1})
      variants.push_back({"truncated to " + std::to_string(length), real.substr(0, length), ""});
    for (int i = 0; i < 30; ++i) {
      const std::size_t length = random() % real.size();
      variants.push_back({"truncated to " + std::to_string(length), real.substr(0, length), ""});
    }
    for (std::size_t offset = 0; offset < 100; ++offset) {
      std::string bytes = real;
      // 1 + random() % 255 lies between 1 and 255, so the xor changes the byte each time; a zero
      // would leave the real world under a variant's name.
      bytes[offset] = static_cast<char>(bytes[offset] ^ static_cast<char>(1 + random() % 255));
      variants.push_back({"header byte " + std::to_string(offset) + " flipped", bytes, ""});
    }
    for (int i = 0; i < 100; ++i) {
      std::string bytes = real;
      // Starts behind the 100 header bytes, which the loop above covers one by one. For a file of
      // 40960 bytes the remainder is at most 40859, so the last offset is 40959.
      const std::size_t offset = 100 + random() % (real.size() - 100);
      bytes[offset] = static_cast<char>(bytes[offset] ^ static_cast<char>(1 + random() % 255));
      variants.push_back({"page byte " + std::to_string(offset) + " flipped", bytes, ""});
    }
    // pages is rounded down, so (p + 1) * page does not pass the end of the file.
    for (std::size_t p = 0; p < pages; ++p) {
      std::string bytes = real;
      std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(p * page), bytes.begin() + static_cast<std::ptrdiff_t>((p + 1) * page), '\0');
      variants.push_back({"page " + std::to_string(p) + " zeroed", bytes, ""});
    }

    const std::string ownLog = CrashLog(real);
    // This log was written on top of a world whose MainWorld is empty, so its pages do not belong
    // to the main file it is laid beside.
    const std::string foreignLog = CrashLog(WithEntry(real, "MainWorld", json::array()));
    std::string flippedLog = ownLog;
    // CrashLog returns an empty string when its world does not open; the size check keeps the
    // index inside the text.
    if (flippedLog.size() > 200) flippedLog[flippedLog.size() / 2] ^= 0x5a;
    std::string garbage(5000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    variants.push_back({"own crash log", real, ownLog});
    variants.push_back({"own crash log cut", real, ownLog.substr(0, ownLog.size() / 2)});
    variants.push_back({"own crash log flipped", real, flippedLog});
    variants.push_back({"another world's log", real, foreignLog});
    variants.push_back({"garbage log", real, garbage});
    variants.push_back({"empty log", real, std::string()});

    json deep = json::array();
    // Each round wraps the former value in one more array, 3000 levels in all. Code that calls
    // itself once per level has to get through this without running out of stack.
    for (int i = 0; i < 3000; ++i) deep = json::array({deep});
    const json odd[] = {"text", 1e30, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::uint64_t>::max(), json::array(), json::object(), nullptr, true,
                        json::binary({1, 2, 3}), deep};
    for (const char* key : Testing::kEntryKeys)
      for (const json& value : odd) variants.push_back({std::string(key) + " = " + value.dump().substr(0, 40), WithEntry(real, key, value), ""});

    // Extreme values inside every entry.
    const json extremes[] = {std::numeric_limits<std::int64_t>::min(), -2147483648LL, 2147483648LL, 1e30, -1e30,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.5,
                             "7", nullptr};
    // The starting point is what the game really stored, so a variant changes a few fields and
    // leaves the rest valid. A value made up from nothing could be turned down for its general
    // shape before the extreme field is reached.
    const json player = EntryOf(real, "PlayerData");
    const json chunks = EntryOf(real, "MainWorld");
    const json facing = EntryOf(real, "BlockForwardData");
    for (const json& x : extremes) {
      const std::string text = x.dump();
      json p = player;
      p["savePos"][0] = x;
      variants.push_back({"savePos x = " + text, WithEntry(real, "PlayerData", p), ""});
      p = player;
      p["health"] = x;
      p["uses"][0]["count"] = x;
      variants.push_back({"health and count = " + text, WithEntry(real, "PlayerData", p), ""});
      variants.push_back({"revive = " + text, WithEntry(real, "PlayerRevivePos", json{x, x, x}), ""});
      json c = chunks;
      c[0]["position"][2] = x;
      // Maps keyed by a position are stored as a list of [position, value] pairs: [0][0][1] is the
      // y of the first change's position, and [0][1] in the next line is its value. The storage
      // entry below is built in the same layout.
      c[1]["changeBlocks"][0][0][1] = x;
      c[2]["changeBlocks"][0][1] = x;
      c[3]["blockSaveItems"] = json::array({json::array({json{x, 0, 0}, json::array({json{{"id", x}, {"count", 1}}})})});
      variants.push_back({"chunk fields = " + text, WithEntry(real, "MainWorld", c), ""});
      json f = facing;
      // Again a pair: [0][1][1] is the y of the first facing's direction, [0][0][0] the x of its
      // position.
      f[0][1][1] = x;
      f[0][0][0] = x;
      variants.push_back({"facing = " + text, WithEntry(real, "BlockForwardData", f), ""});
      variants.push_back({"seed = " + text, WithEntry(real, "WorldInfo", json{{"seed", x}, {"name", "Filled"}}), ""});
    }
    return variants;
  }
};

TEST_F(WorldCorruption, EveryVariantOpensAsTheWorldASetAsideCopyOrARefusal) {
  // Clear walks this folder, and directory_iterator throws when it does not exist.
  std::filesystem::create_directories(WorldSaveInfo::DirectoryName());
  const std::string real = MakeRealWorld();
  // More than 32768 bytes are needed so that the lengths around one page stay inside the file and
  // real.size() - 100 cannot wrap below zero.
  ASSERT_GT(real.size(), 8 * 4096u);
  const std::vector<Variant> variants = Variants(real);
  int asWorld = 0, setAside = 0, refused = 0;
  for (const Variant& variant : variants) {
    SCOPED_TRACE(variant.name);
    Engine::Testing::WriteBytes(WorldPath(), variant.bytes);
    if (!variant.wal.empty() || variant.name == "empty log")
      Engine::Testing::WriteBytes(WorldPath().string() + "-wal", variant.wal);
    // Set again for each variant, because loading uses the request up. The stored world is named
    // "Filled" and this one "Alpha", so the name shows which of the two is being played.
    WorldSaveInfo::newWorldInfo = WorldInfo(99, "Alpha");

    Engine::LogCapture log;
    SaveDataManager& save = LoadWorld();
    ASSERT_TRUE(save.isInit);
    const auto damaged = WorldSaveInfo::DirectoryName() / "Alpha.damaged";
    if (std::filesystem::exists(damaged)) {
      ++setAside;
      // Compared with the variant's own bytes, not with the real world: setting a file aside must
      // not repair or alter it.
      EXPECT_EQ(Engine::Testing::ReadBytes(damaged), variant.bytes) << "set aside untouched";
      EXPECT_EQ(save.saveAllData.worldInfo, WorldInfo(99, "Alpha"));
      EXPECT_TRUE(save.ChunkRecords()->Snapshot().empty());
      EXPECT_TRUE(save.SaveData().ok) << "the fresh world saves";
    } else if (log.Count("playing a default world that is not saved") == 1) {
      // A refusal leaves no .damaged file, so the single log message is what tells it from a world
      // that opened.
      ++refused;
    } else {
      ++asWorld;
      EXPECT_EQ(save.saveAllData.worldInfo.name, "Filled");
      const PlayerData& player = save.saveAllData.playerData;
      // Some variants put values such as 1e30 or the smallest 64-bit integer into savePos;
      // whatever came of them, the loaded position has to lie within this bound.
      EXPECT_LE(std::abs(player.savePos.x), SaveJson::Farthest);
      EXPECT_LE(std::abs(player.savePos.y), SaveJson::Farthest);
      // The result is left open on purpose: damage in a page that loading did not touch may still
      // stop a write. The call only has to return.
      save.SaveData();
    }
    UnloadWorld();
    Clear();
  }
  // The variants reach every outcome: the suite is not one outcome over and over.
  EXPECT_GT(asWorld, 0);
  // Refusals are counted and printed but have no required minimum.
  EXPECT_GT(setAside, 0);
  std::cout << variants.size() << " variants: " << asWorld << " opened as the world, " << setAside
            << " set aside with a fresh world, " << refused << " refused\n";
}

}  // namespace
}  // namespace Qub
