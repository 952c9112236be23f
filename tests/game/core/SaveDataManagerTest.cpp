/*
 * Follows a world between a running SaveDataManager and its file: the defaults of a new world,
 * stable bytes over repeated saves, chunk change records, storage contents, damaged files and
 * failed writes. Most tests load a scene with one manager, change its data and end the scene,
 * which saves; then they reload the world or read its stored rows. The chosen world sits in static
 * WorldSaveInfo fields that outlast the manager, so a second load reaches the file the first one
 * wrote. Chunk edits go through the object LoadChunkSaveData returns and show up in the manager's
 * records without a separate store call.
 */
#include "support/FileSizeLimit.h"
#include "game/blocks/Block.h"
#include "game/core/SaveDataManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>

#include <csignal>

#include "engine/files/SaveFile.h"
#include "engine/log/Log.h"
#include "game/core/WorldSaveInfo.h"
#include "game/data/ToolItemData.h"
#include "tests/game/core/SaveTestSupport.h"

namespace Qub {
namespace {

using Engine::Int3;
using Testing::SaveTest;

// Fills every entry with something worth comparing: changed blocks in two chunks, a box with a
// tool and an empty slot, the player's lists, a facing and a screenshot.
void FillWorld(SaveDataManager& save) {
  // A negative seed makes the round trip cover the sign as well.
  save.SaveWorldInfo(WorldInfo(-12345, "Filled"));
  ChunkSaveDate first = save.LoadChunkSaveData({16, 0, -32});
  first.ModifyBlocks({1, 60, 2}, 255);
  first.ModifyBlocks({3, 61, 4}, 17);
  ChunkSaveDate second = save.LoadChunkSaveData({-16, 0, 0});
  second.ModifyBlocks({0, 5, 15}, 3);
  // ModifyBlocks takes a cell relative to its chunk, SaveBlock a world position: cell {0, 5, 15}
  // of chunk {-16, 0, 0} is world block {-16, 5, 15}, so these items belong to the block changed
  // just above. The null in the middle is an empty slot and has to keep its place.
  save.SaveBlock({-16, 0, 0}, {-16, 5, 15},
                 {std::make_shared<ToolItemData>(130, 1, 17), nullptr,
                  std::make_shared<BagItemData>(4, 33)});
  PlayerData& player = save.saveAllData.playerData;
  player.savePos = {7, 64, -3};
  player.health = 11;
  player.hungry = 9;
  // uses and equips are set while bags stays unset, so the reload has to keep an absent list apart
  // from a list with empty slots.
  player.uses = BagItemData::Slots{std::make_shared<BagItemData>(1, 64), nullptr};
  player.equips = BagItemData::Slots{nullptr, std::make_shared<ToolItemData>(200, 1, 3)};
  save.saveAllData.PlayerRevivePos = {5, 70, 5};
  // Facings are handed to Block through a static call, not to the manager, yet they are part of
  // the saved world.
  Block::DeserializeForwardData({{{16, 61, -28}, {0.0f, 0.0f, -1.0f}}});
  // Seven bytes with a zero among them: a value cut at the first zero byte would fail the size
  // check after the reload.
  save.screenshot = std::make_shared<const std::vector<std::uint8_t>>(
      std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 1, 2});
}

TEST_F(SaveTest, NewWorldHasEveryDefaultAndExistsAfterTheFirstSave) {
  Engine::LogCapture log;
  // With no world chosen, Initialize has to pick one itself. LoadWorld would set the choice, so
  // this test builds the scene by hand.
  WorldSaveInfo::file.reset();
  Engine::SceneManager::RegisterScene(0, "Save", [](Engine::Scene& scene) {
    scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
  });
  Engine::SceneManager::LoadScene(0);
  RunFrames(1);
  SaveDataManager& save = *SaveDataManager::Instance();
  save.Initialize();

  EXPECT_TRUE(save.isInit);
  EXPECT_EQ(save.FilePath(), std::filesystem::absolute(WorldSaveInfo::DirectoryName() / "My World"));
  EXPECT_EQ(save.saveAllData.worldInfo.name, "My World");
  EXPECT_TRUE(save.ChunkRecords()->Snapshot().empty());
  const PlayerData* player = save.LoadPlayerData();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->savePos, Int3(0, 80, 0));
  EXPECT_EQ(player->health, 20);
  EXPECT_EQ(player->hungry, 20);
  EXPECT_FALSE(player->uses || player->bags || player->equips);
  EXPECT_EQ(save.saveAllData.PlayerRevivePos, Int3(0, 80, 0));
  // The message says that the world is entered directly and the last written save is read. It is
  // logged here although the result is a new world with defaults.
  EXPECT_EQ(log.Count("直接进入世界，读取最后写入的存档 "), 1);

  const auto report = save.SaveData();
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_GT(report.bytes, 0u);
  EXPECT_EQ(log.Count("存档更新"), 1);
  // The manager is still alive at this point, so its finished save must be readable through a
  // second opening of the same file.
  auto reopened = Engine::SaveFile::Open(save.FilePath(), Engine::SaveFile::Mode::OpenExisting);
  ASSERT_TRUE(reopened.file) << reopened.reason;
  // The first save stores an entry even where there is no content: Screenshot is Found with a null
  // value, which is not the same as a missing entry.
  for (const char* key : Testing::kEntryKeys)
    EXPECT_EQ(reopened.file->Load(key).status, Engine::SaveFile::LoadStatus::Found) << key;
  EXPECT_TRUE(reopened.file->Load("Screenshot").value.is_null()) << "no screenshot yet";
}

// Compares stored bytes, not decoded values. The first set comes from the save at unload, the
// second from a new manager that decoded that file and encoded it again, so a lost field, a
// changed order or a default filled in on the way shows up as different hex.
TEST_F(SaveTest, SaveLoadAndSaveAgainGiveByteIdenticalEntries) {
  FillWorld(LoadWorld());
  UnloadWorld();  // saves on the way out
  const auto first = RawEntries();
  // Without this check two maps full of "<missing>" would compare equal at the end and the test
  // would pass with nothing stored.
  for (const auto& [key, hex] : first) ASSERT_NE(hex, "<missing>") << key;

  SaveDataManager& reloaded = LoadWorld();
  EXPECT_EQ(reloaded.saveAllData.worldInfo, WorldInfo(-12345, "Filled"));
  EXPECT_EQ(reloaded.ChunkRecords()->Snapshot().size(), 2u);
  const auto box = reloaded.ReadBlock({-16, 0, 0}, {-16, 5, 15}, 3);
  ASSERT_EQ(box.size(), 3u);
  // The slots hold base class pointers. The cast shows that loading rebuilt the derived type,
  // since a plain stack would have nowhere to keep the durable value 17.
  const auto* tool = dynamic_cast<const ToolItemData*>(box[0].get());
  ASSERT_NE(tool, nullptr) << "a tool stays a tool";
  EXPECT_EQ(tool->durable, 17);
  EXPECT_EQ(box[1], nullptr);
  EXPECT_EQ(box[2]->count, 33);
  ASSERT_TRUE(reloaded.saveAllData.playerData.equips);
  EXPECT_FALSE(reloaded.saveAllData.playerData.bags);
  ASSERT_TRUE(reloaded.screenshot);
  EXPECT_EQ(reloaded.screenshot->size(), 7u);

  ASSERT_TRUE(reloaded.SaveData().ok);
  EXPECT_EQ(RawEntries(), first);
}

TEST_F(SaveTest, BreakingOneBlockAddsOneRecordWithOneChange) {
  SaveDataManager& save = LoadWorld();
  ChunkSaveDate untouched = save.LoadChunkSaveData({32, 0, 48});
  EXPECT_EQ(untouched.position, Int3(32, 0, 48));
  EXPECT_TRUE(untouched.changeBlocks.empty());
  EXPECT_TRUE(save.ChunkRecords()->Snapshot().empty()) << "loading an unchanged chunk stores nothing";

  // TakeCopy hands out the chunk records changed since the call before it. This call clears what
  // loading left, so the copy after the edit holds exactly one record and the one after that holds
  // none.
  save.TakeCopy();  // what the loaded world had
  // Editing this local object makes the record appear in ChunkRecords(): it stays tied to the
  // manager's store, and the first change is what creates the record.
  untouched.ModifyBlocks({4, 70, 9}, 255);
  ASSERT_EQ(save.ChunkRecords()->Snapshot().size(), 1u);
  const ChunkSaveDate stored = save.ChunkRecords()->Snapshot().at({32, 0, 48});
  ASSERT_EQ(stored.changeBlocks.size(), 1u);
  EXPECT_EQ(stored.changeBlocks.at({4, 70, 9}), 255u);

  const SaveCopy copy = save.TakeCopy();
  ASSERT_EQ(copy.changedChunks.size(), 1u);
  EXPECT_EQ(copy.changedChunks[0]->changeBlocks.size(), 1u);
  EXPECT_TRUE(save.TakeCopy().changedChunks.empty()) << "an unchanged record is not copied again";
}

TEST_F(SaveTest, StorageBlocksKeepCopiesAndTolerateMissingRecords) {
  SaveDataManager& save = LoadWorld();
  // The caller's slot count sets the size of the answer: with nothing stored it gets that many
  // null slots, 5 here. Neither asking nor deleting may create a record.
  EXPECT_EQ(save.ReadBlock({0, 0, 0}, {1, 2, 3}, 5), BagItemData::Slots(5)) << "no record: empty slots";
  save.DeleteBlock({0, 0, 0}, {1, 2, 3});
  EXPECT_TRUE(save.ChunkRecords()->Snapshot().empty());

  ChunkSaveDate chunk = save.LoadChunkSaveData({0, 0, 0});
  chunk.ModifyBlocks({1, 2, 3}, 60);  // the box is placed
  // The chunk has a record now, but no storage for this block, which must read the same as no
  // record at all.
  EXPECT_EQ(save.ReadBlock({0, 0, 0}, {1, 2, 3}, 4), BagItemData::Slots(4));

  BagItemData::Slots items{std::make_shared<BagItemData>(5, 2)};
  save.SaveBlock({0, 0, 0}, {1, 2, 3}, items);
  items[0]->count = 99;  // the panel keeps changing its own stacks
  // The count is still 2 because SaveBlock copied the stack before it was set to 99. Raising the
  // loaded stack to 50 does not reach the store either, so copies are made on the way in and on
  // the way out.
  auto stored = save.LoadBlock({0, 0, 0}, {1, 2, 3}, 1);
  EXPECT_EQ(stored[0]->count, 2);
  stored[0]->count = 50;
  EXPECT_EQ(save.ReadBlock({0, 0, 0}, {1, 2, 3}, 1)[0]->count, 2);

  save.DeleteBlock({0, 0, 0}, {1, 2, 3});
  // Deleting the storage leaves the chunk record in place, because it still carries the changed
  // block; at() would throw if the record had gone too.
  EXPECT_TRUE(save.ChunkRecords()->Snapshot().at({0, 0, 0}).blockSaveItems.empty());
}

TEST_F(SaveTest, RandomSeedsSpreadOverTheSignedRange) {
  bool negative = false, positive = false;
  for (int i = 0; i < 64; ++i) {
    const WorldInfo info = SaveDataManager::RandomSeed("Seeded");
    EXPECT_EQ(info.name, "Seeded");
    EXPECT_NE(info.seed, std::numeric_limits<std::int32_t>::max());
    negative |= info.seed < 0;
    positive |= info.seed > 0;
  }
  // If both signs are equally likely, 64 draws miss one of them with a chance of 2 * (1/2)^64, so
  // this does not fail by bad luck.
  EXPECT_TRUE(negative && positive);
}

// One way to spoil a world file. The lambdas in the table capture nothing, which lets them convert
// to the plain function pointer plant.
struct DamageCase {
  const char* name;
  void (*plant)(const std::filesystem::path& world);
};

// Writes a small world that opens normally, so that a case can then spoil a single entry of it. A
// failed ASSERT returns from this helper only; the calling case carries on. The file is closed at
// the end because the caller edits the same database next.
void SaveValidWorld(const std::filesystem::path& world) {
  auto file = Engine::SaveFile::Open(world, Engine::SaveFile::Mode::OpenOrCreate).file;
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->Save(std::vector{Engine::SaveFile::Entry::Of("WorldInfo", WorldInfo(7, "Old")),
                                     Engine::SaveFile::Entry::Of("MainWorld", nlohmann::json::array())}));
  file->Close();
}

const DamageCase damageCases[] = {
    {"garbage", [](const std::filesystem::path& world) {
       Engine::Testing::WriteBytes(world, std::string(5000, 'G'));
     }},
    {"foreign database", [](const std::filesystem::path& world) {
       // A sound database, but without the world's kv table, so the rejection has to come from
       // what it holds.
       Engine::Testing::RawQuery(world, "CREATE TABLE t(x); INSERT INTO t VALUES(1)");
     }},
    {"entry that does not decode", [](const std::filesystem::path& world) {
       SaveValidWorld(world);
       // Only the value changes and the database stays sound, so the damage comes to light when
       // the entry is decoded.
       Engine::Testing::RawQuery(world, "UPDATE kv SET value = x'c1' WHERE key = 'MainWorld'");
     }},
    {"entry of the wrong shape", [](const std::filesystem::path& world) {
       SaveValidWorld(world);
       // A single byte cannot carry both a seed and a name, so the failure lies in turning the
       // value into a WorldInfo.
       Engine::Testing::RawQuery(world, "UPDATE kv SET value = x'2a' WHERE key = 'WorldInfo'");
     }},
};

TEST_F(SaveTest, DamagedWorldIsSetAsideUntouchedAndAFreshWorldIsPlayed) {
  for (const DamageCase& each : damageCases) {
    SCOPED_TRACE(each.name);
    std::filesystem::create_directories(WorldSaveInfo::DirectoryName());
    each.plant(WorldPath());
    // Read after planting, since the raw queries change the file themselves. The set-aside copy
    // must match these bytes.
    const std::string planted = Engine::Testing::ReadBytes(WorldPath());

    // The valid worlds in the table carry seed 7 and the name "Old", so getting seed 99 and
    // "Alpha" back shows that nothing was taken over from the damaged file.
    WorldSaveInfo::newWorldInfo = WorldInfo(99, "Alpha");
    SaveDataManager& save = LoadWorld();
    const auto damaged = WorldSaveInfo::DirectoryName() / "Alpha.damaged";
    ASSERT_TRUE(std::filesystem::exists(damaged));
    EXPECT_EQ(Engine::Testing::ReadBytes(damaged), planted);
    EXPECT_EQ(save.saveAllData.worldInfo, WorldInfo(99, "Alpha"));
    EXPECT_TRUE(save.ChunkRecords()->Snapshot().empty());
    EXPECT_TRUE(save.SaveData().ok);
    UnloadWorld();
    EXPECT_EQ(Engine::Testing::ReadBytes(damaged), planted) << "never written again";
    // The next case needs an empty folder: a leftover Alpha.damaged would already occupy the name
    // that it checks.
    for (const auto& entry : std::filesystem::directory_iterator(WorldSaveInfo::DirectoryName()))
      std::filesystem::remove(entry.path());
  }
}

using ::Testing::FileSizeLimit;

TEST_F(SaveTest, FailedWriteWarnsOnceKeepsTheChangesAndTheNextSaveWritesThem) {
  SaveDataManager& save = LoadWorld();
  ASSERT_TRUE(save.SaveData().ok);
  ChunkSaveDate chunk = save.LoadChunkSaveData({0, 0, 16});
  chunk.ModifyBlocks({1, 1, 1}, 9);
  // 1 << 20 is 1048576 bytes, four times the limit of 256 * 1024 = 262144 below, so this save
  // cannot fit.
  save.screenshot = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(1 << 20, 7));

  Engine::LogCapture log;
  {
    // The limit ends with this scope, which lets the later save go through.
    FileSizeLimit limit(256 * 1024);
    EXPECT_FALSE(save.SaveData().ok);
    EXPECT_FALSE(save.SaveData().ok);
  }
  EXPECT_EQ(log.Count("cannot save"), 1) << "one warning for a run of failures";
  EXPECT_EQ(log.Count("存档更新"), 0);

  // If a failed save counted its records as written, this one would succeed without chunk {0, 0,
  // 16}, and only the reload below would reveal the loss.
  ASSERT_TRUE(save.SaveData().ok) << "the retry writes what failed";
  UnloadWorld();
  SaveDataManager& reloaded = LoadWorld();
  ASSERT_EQ(reloaded.ChunkRecords()->Snapshot().count({0, 0, 16}), 1u);
  EXPECT_EQ(reloaded.ChunkRecords()->Snapshot().at({0, 0, 16}).changeBlocks.at({1, 1, 1}), 9u);
}

// A revive reloads the scene: the same world comes back even when another was accessed later.
TEST_F(SaveTest, DestroyingTheManagerSavesAndKeepsTheChoiceForAReload) {
  SaveDataManager& save = LoadWorld("Beta");
  save.saveAllData.playerData.health = 3;
  EXPECT_TRUE(WorldSaveInfo::file);
  // After Initialize no request for a new world is pending while the chosen file stays set, so a
  // reload opens Beta again and does not start another world.
  EXPECT_FALSE(WorldSaveInfo::newWorldInfo);
  UnloadWorld();
  EXPECT_EQ(SaveDataManager::Instance(), nullptr);
  ASSERT_TRUE(WorldSaveInfo::file);
  EXPECT_EQ(WorldSaveInfo::file->filename(), "Beta");
  // This file is written after Beta, so a choice by newest write would give "Later". The explicit
  // choice has to win.
  std::ofstream(WorldSaveInfo::DirectoryName() / "Later").put('x');
  EXPECT_EQ(WorldSaveInfo::File().filename(), "Beta");
}

}  // namespace
}  // namespace Qub
