/*
 * These tests drive a record collection over a temporary folder and a settings store, both owned
 * by the fixture. Fresh reloads the settings and runs Initialize, so a second Fresh in one test
 * stands for a restart of the program. System records and the slot list come back through the
 * settings store, while each saved game record is a JSON file under LocalPath, named by its slot's
 * GUID. RunToEnd finishes every task before the next check and rethrows what the task threw. The
 * first GUID in the list belongs to the automatic slot, and many checks rest on that position.
 */
#include "kit/Prefs/PresistentCollection.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>

#include "engine/files/StoredSettings.h"
#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"
#include "kit/Common/ReflectionUtility.h"
#include "tests/kit/Prefs/PrefsTestSupport.h"

namespace PrefsSample {

// A system record of the test: two settings.
struct SoundSettings : Lumo::ISystemInfo {
  std::string volume = "1";
  std::string music = "on";
  SaveDic GetSaveDic() const override { return {{"volume", volume}, {"music", music}}; }
  // Both keys are read with at(), so a dictionary lacking one of them is an error and does not
  // leave the default in place.
  void SetSaveDic(const SaveDic& dic) override {
    volume = dic.at("volume");
    music = dic.at("music");
  }
};

// A game record of the test: a slot with a level.
struct Slot : Lumo::IGameInfo {
  std::string guid;
  bool isAuto = false;
  std::int64_t saved = 0;
  std::int64_t used = 0;
  std::string level = "1";

  // Only the level goes through the dictionary. The GUID, the automatic flag and the two times
  // reach the collection through the accessors below, which is why a saved file also holds a
  // LastSaveTime that this method does not supply.
  SaveDic GetSaveDic() const override { return {{"level", level}}; }
  void SetSaveDic(const SaveDic& dic) override { level = dic.at("level"); }
  std::string GUID() const override { return guid; }
  void SetGUID(std::string g) override { guid = std::move(g); }
  bool IsAutoSave() const override { return isAuto; }
  void SetIsAutoSave(bool a) override { isAuto = a; }
  std::int64_t LastSaveTime() const override { return saved; }
  void SetLastSaveTime(std::int64_t t) override { saved = t; }
  std::int64_t LastUseTime() const override { return used; }
  void SetLastUseTime(std::int64_t t) override { used = t; }
};

}  // namespace PrefsSample

LUMO_REGISTER_CLASS(PrefsSample::SoundSettings, Lumo::ISystemInfo);

namespace Lumo {
namespace {

using PrefsSample::Slot;
using PrefsSample::SoundSettings;
using Testing::RunToEnd;

class PresistentCollectionTest : public ::testing::Test {
protected:
  // The scheduler is global state. Resetting it on both sides of a test keeps a task left over
  // from one test from being resumed in the next.
  void SetUp() override { Engine::Scheduler::Reset(); }
  void TearDown() override { Engine::Scheduler::Reset(); }

  // Load comes first so that the collection starts from what the settings file holds. Initialize
  // must have ended before a test uses the collection, and a failure in it leaves here as an
  // exception.
  std::unique_ptr<PresistentCollection> Fresh() {
    settings.Load();
    auto collection = std::make_unique<PresistentCollection>(folder.Path(), settings);
    RunToEnd(collection->Initialize());
    return collection;
  }

  // The order of these two members matters: settings builds its path from folder, and members are
  // constructed in the order of their declaration.
  Testing::TempFolder folder;
  Engine::StoredSettings settings{folder.Path() / "prefs.json"};
};

TEST_F(PresistentCollectionTest, FreshInstallHasOneSlotAndNoSystemRecords) {
  Engine::LogCapture log;
  auto collection = Fresh();
  // The collection counts as empty although it already lists a slot: this question concerns the
  // system records, not the slot list.
  EXPECT_TRUE(collection->IsEmptyInfo());
  ASSERT_EQ(collection->Guids().size(), 1u);
  EXPECT_TRUE(std::regex_match(collection->Guids()[0],
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "SaveData"));
  EXPECT_EQ(log.Count("Start Load Presistent"), 1);
}

TEST_F(PresistentCollectionTest, SystemRecordSurvivesARestart) {
  {
    // The inner scope destroys this collection before the next one is made, so the values checked
    // afterwards must come from storage and not from a live record.
    auto collection = Fresh();
    auto sound = collection->ReadSystemInfo<SoundSettings>();
    EXPECT_EQ(sound, collection->ReadSystemInfo<SoundSettings>()) << "one record per class";
    sound->volume = "0.25";
    collection->Save(*sound);
  }
  auto reloaded = Fresh();
  EXPECT_FALSE(reloaded->IsEmptyInfo());
  EXPECT_EQ(reloaded->ReadSystemInfo<SoundSettings>()->volume, "0.25");
  EXPECT_EQ(reloaded->ReadSystemInfo<SoundSettings>()->music, "on");
}

TEST_F(PresistentCollectionTest, UnreadableSystemRecordFailsInitialize) {
  settings.SetString("SoundSettings", "{not json");
  settings.Save();
  // Saving and loading again sends the broken text through the file, the way a real start would
  // meet it.
  settings.Load();
  PresistentCollection collection(folder.Path(), settings);
  // A plain try block is used because the message matters as well as the type: it has to name the
  // record that could not be read.
  try {
    RunToEnd(collection.Initialize());
    FAIL() << "Initialize should fail";
  } catch (const nlohmann::json::exception& error) {
    EXPECT_NE(std::string(error.what()).find("error deserialize with SoundSettings"),
              std::string::npos);
  }
}

TEST_F(PresistentCollectionTest, AutoSaveAlwaysWritesTheAutomaticSlot) {
  auto collection = Fresh();
  auto slot = std::make_shared<Slot>();
  // The record brings a GUID of its own, yet saving with true must ignore it as a file name and
  // write to the first slot. The checks below look for both files.
  slot->guid = "11111111-2222-4333-8444-555555555555";
  slot->level = "7";
  RunToEnd(collection->Save(slot, true));
  const auto autoFile = collection->LocalPath() / collection->Guids()[0];
  ASSERT_TRUE(std::filesystem::exists(autoFile));
  EXPECT_FALSE(std::filesystem::exists(collection->LocalPath() / slot->guid));
  std::ifstream in(autoFile);
  const auto json = nlohmann::json::parse(in);
  EXPECT_EQ(json.at("level"), "7");
  // The time is stored as a string, so it is read as text and then converted; get would throw if
  // the file held a JSON number.
  EXPECT_GT(std::stoll(json.at("LastSaveTime").get<std::string>()), 0);
  EXPECT_EQ(collection->Guids().size(), 1u);
}

TEST_F(PresistentCollectionTest, SlotsRoundTripInOrderAndMissingFilesAreDropped) {
  std::vector<std::string> guids;
  {
    auto collection = Fresh();
    // Only the first record is saved as automatic and uses the slot that already exists. The other
    // two each add a slot, which makes three.
    for (const char* level : {"auto", "second", "third"}) {
      auto slot = std::make_shared<Slot>();
      slot->level = level;
      RunToEnd(collection->Save(slot, std::string(level) == "auto"));
    }
    guids = collection->Guids();
    ASSERT_EQ(guids.size(), 3u);
  }
  // The middle file goes away while the stored list still names it.
  std::filesystem::remove(folder.Path() / "SaveData" / guids[1]);

  auto collection = Fresh();
  // Initialize keeps the dead entry; it is ReadGameInfos that drops it. Of the slots auto, second
  // and third, the read returns auto and third, and the list shrinks to the first and last GUID.
  EXPECT_EQ(collection->Guids(), guids) << "the slot list is stored";
  const auto records = RunToEnd(collection->ReadGameInfos<Slot>());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->level, "auto");
  EXPECT_TRUE(records[0]->isAuto);
  EXPECT_EQ(records[0]->guid, guids[0]);
  EXPECT_GT(records[0]->saved, 0);
  EXPECT_EQ(records[1]->level, "third");
  EXPECT_FALSE(records[1]->isAuto);
  EXPECT_EQ(collection->Guids(), (std::vector<std::string>{guids[0], guids[2]}));
}

TEST_F(PresistentCollectionTest, AutomaticSlotWithoutFileStaysListed) {
  auto collection = Fresh();
  // No file exists here either, but the automatic slot is the exception to the dropping of slots
  // without files.
  const auto records = RunToEnd(collection->ReadGameInfos<Slot>());
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(collection->Guids().size(), 1u);
}

TEST_F(PresistentCollectionTest, GameFileWithoutSaveTimeFailsTheRead) {
  auto collection = Fresh();
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the read begins.
  std::ofstream(collection->LocalPath() / collection->Guids()[0]) << R"({"level": "3"})";
  EXPECT_ANY_THROW(RunToEnd(collection->ReadGameInfos<Slot>()));
}

TEST_F(PresistentCollectionTest, ReadGameInfoMakesOneRecordInUse) {
  auto collection = Fresh();
  auto first = collection->ReadGameInfo<Slot>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->guid.size(), 36u);
  EXPECT_NE(first->guid, collection->Guids()[0]);
  // The second call returns the same pointer: the record in use is made once and then kept until
  // SetGameInfo replaces it.
  EXPECT_EQ(collection->ReadGameInfo<Slot>(), first);

  auto other = std::make_shared<Slot>();
  collection->SetGameInfo(other);
  EXPECT_EQ(collection->ReadGameInfo<Slot>(), other);
  // The field starts at 0, so a positive value shows that putting the record in use stamped its
  // time.
  EXPECT_GT(other->used, 0);
}

TEST_F(PresistentCollectionTest, DeleteRemovesFileAndSlot) {
  auto collection = Fresh();
  auto slot = std::make_shared<Slot>();
  // This save adds a second slot, so the count of 1 after Delete means that exactly this slot went
  // and the automatic one stayed.
  RunToEnd(collection->Save(slot, false));
  ASSERT_EQ(slot->guid.size(), 36u) << "a record without a GUID gets one";
  ASSERT_TRUE(std::filesystem::exists(collection->LocalPath() / slot->guid));
  RunToEnd(collection->Delete(slot));
  EXPECT_FALSE(std::filesystem::exists(collection->LocalPath() / slot->guid));
  EXPECT_EQ(collection->Guids().size(), 1u);
  EXPECT_EQ(Fresh()->Guids().size(), 1u) << "the shorter list is stored";

  auto unknown = std::make_shared<Slot>();
  // Deleting a record whose GUID is not listed must end without an exception and leave the list
  // alone.
  unknown->guid = "not-a-slot";
  RunToEnd(collection->Delete(unknown));
  EXPECT_EQ(collection->Guids().size(), 1u);
}

TEST_F(PresistentCollectionTest, UniqueGuidsDoNotRepeat) {
  auto collection = Fresh();
  std::set<std::string> seen;
  // insert reports false in second when the value is already in the set, so one repeat among the
  // thousand fails the test.
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(seen.insert(collection->GetUniqueGUID()).second);
}

}  // namespace
}  // namespace Lumo
