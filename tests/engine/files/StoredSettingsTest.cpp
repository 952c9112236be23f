/*
 * Checks that a store of ints, floats and strings keeps its contents through one JSON file, and
 * what it does with content it cannot use. The usual path is to set values in one instance or
 * plant raw bytes on disk, then read with a fresh instance, so that the answers come from the file
 * and not from memory. Log lines are part of the contract: a LogCapture is made before the step
 * under test, so it counts the lines of that step and what follows.
 */
#include "engine/files/StoredSettings.h"

#include "FilesTestSupport.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <sys/stat.h>

namespace Engine {
namespace {

using Testing::ReadBytes;
using Testing::TempFolder;
using Testing::WriteBytes;

// Loading has side effects that callers here rely on: it logs what it drops and moves an
// unparsable file aside. A call whose result is ignored is therefore still a full "start" of the
// store.
StoredSettings Reloaded(const std::filesystem::path& file) {
  StoredSettings settings(file);
  settings.Load();
  return settings;
}

TEST(StoredSettings, EveryKindSurvivesASaveExactly) {
  TempFolder folder;
  // The test makes no "data" folder, so the save has to create it.
  const auto file = folder / "data" / "prefs.json";
  StoredSettings settings(file);
  settings.Load();
  const int ints[] = {0, -1, INT_MIN, INT_MAX};
  // Each value breaks a different shortcut: 0.1f needs enough digits to round back to the same
  // float, FLT_TRUE_MIN is lost if subnormals are flushed to zero, and 3.0f written as a bare 3
  // would come back as an int, so that GetFloat would give the fallback 7.0f.
  const float floats[] = {0.1f, -0.0f, FLT_MAX, FLT_TRUE_MIN, 3.0f};
  // Empty, multi-byte, and with characters that JSON must escape.
  const std::string strings[] = {"", "同意", "a \"quoted\"\nline"};
  for (int i = 0; i < 4; ++i) settings.SetInt("int" + std::to_string(i), ints[i]);
  for (int i = 0; i < 5; ++i) settings.SetFloat("float" + std::to_string(i), floats[i]);
  for (int i = 0; i < 3; ++i) settings.SetString("string" + std::to_string(i), strings[i]);
  ASSERT_TRUE(settings.Save());
  // A save that succeeded must not leave its temporary next to the file.
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "prefs.json.tmp"));

  StoredSettings loaded = Reloaded(file);
  // The fallback 7 is not among the planted values, so a lost key cannot pass as a match.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.GetInt("int" + std::to_string(i), 7), ints[i]);
  for (int i = 0; i < 5; ++i) {
    float value = loaded.GetFloat("float" + std::to_string(i), 7.0f);
    EXPECT_EQ(value, floats[i]);
    // -0.0f == 0.0f is true, so only the sign bit shows whether the minus was kept.
    EXPECT_EQ(std::signbit(value), std::signbit(floats[i]));
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded.GetString("string" + std::to_string(i), "fallback"), strings[i]);
  }
}

TEST(StoredSettings, KindsDoNotCrossAndMissingKeysGiveTheFallback) {
  TempFolder folder;
  StoredSettings settings(folder / "prefs.json");
  settings.SetInt("count", 3);
  settings.SetFloat("speed", 2.5f);
  settings.SetString("name", "x");
  ASSERT_TRUE(settings.Save());
  StoredSettings loaded = Reloaded(folder / "prefs.json");
  // No conversion between numbers: "count" holds the int 3, yet asking for a float gives the
  // fallback -1.0f and not 3.0f.
  EXPECT_EQ(loaded.GetFloat("count", -1.0f), -1.0f);
  EXPECT_EQ(loaded.GetInt("speed", -1), -1);
  EXPECT_EQ(loaded.GetInt("name", -1), -1);
  EXPECT_EQ(loaded.GetString("count", "none"), "none");
  EXPECT_EQ(loaded.GetInt("absent", 42), 42);
  // A key changes kind when set with another.
  loaded.SetString("count", "three");
  EXPECT_EQ(loaded.GetInt("count", -1), -1);
  EXPECT_EQ(loaded.GetString("count", ""), "three");
}

TEST(StoredSettings, DeletionsAreSavedToo) {
  TempFolder folder;
  const auto file = folder / "prefs.json";
  StoredSettings settings(file);
  settings.SetInt("a", 1);
  settings.SetInt("b", 2);
  settings.SetString("c", "3");
  settings.Delete("a");
  // Deleting a key that was never set is allowed and must not disturb the save.
  settings.Delete("never there");
  ASSERT_TRUE(settings.Save());
  StoredSettings loaded = Reloaded(file);
  EXPECT_FALSE(loaded.Has("a"));
  EXPECT_TRUE(loaded.Has("b"));
  EXPECT_TRUE(loaded.Has("c"));
  loaded.DeleteAll();
  ASSERT_TRUE(loaded.Save());
  // A third instance is needed: `loaded` is empty in memory either way, and only a new load shows
  // that the empty state replaced "b" and "c" on disk.
  StoredSettings empty = Reloaded(file);
  EXPECT_FALSE(empty.Has("b"));
  EXPECT_FALSE(empty.Has("c"));
}

TEST(StoredSettings, UnparsableFileIsKeptAsBadAndDefaultsAreUsed) {
  // The first two are not valid JSON; the third is, but its top level has no keys. All three must
  // be treated alike.
  const std::pair<const char*, std::string> cases[] = {
      {"truncated", "{\"Consent\": 1, \"Game"},
      {"empty", ""},
      {"not an object", "[1, 2, 3]"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    TempFolder folder;
    const auto file = folder / "prefs.json";
    WriteBytes(file, text);
    LogCapture capture;
    StoredSettings settings(file);
    settings.Load();
    EXPECT_EQ(capture.Count("prefs.json.bad"), 1);
    // One bad file gives one line in all, and the assert also guards the Lines()[0] below.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(ReadBytes(folder / "prefs.json.bad"), text);
    EXPECT_FALSE(settings.Has("Consent"));
    EXPECT_EQ(settings.GetInt("Consent", 0), 0);

    settings.SetInt("Consent", 1);
    ASSERT_TRUE(settings.Save());
    // The new save writes prefs.json only; the copy of the broken text stays as it was.
    EXPECT_EQ(ReadBytes(folder / "prefs.json.bad"), text);
    EXPECT_EQ(Reloaded(file).GetInt("Consent", 0), 1);
  }
}

TEST(StoredSettings, EntriesOfOtherKindsAreDroppedAndTheRestKept) {
  TempFolder folder;
  const auto file = folder / "prefs.json";
  // 99999999999 is above INT_MAX (2147483647), so it is dropped, neither cut to 32 bits nor turned
  // into a float. Likewise true does not become 1.
  WriteBytes(file, R"({"ok": 5, "list": [1], "flag": true, "huge": 99999999999, "s": "t"})");
  LogCapture capture;
  StoredSettings settings = Reloaded(file);
  EXPECT_EQ(settings.GetInt("ok", 0), 5);
  EXPECT_EQ(settings.GetString("s", ""), "t");
  for (const char* dropped : {"list", "flag", "huge"}) {
    EXPECT_FALSE(settings.Has(dropped)) << dropped;
    EXPECT_EQ(capture.Count(std::string("\"") + dropped + "\""), 1) << dropped;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.bad"));
}

// A number beyond a double's range drops that value only, not the whole file.
TEST(StoredSettings, AnOutOfRangeNumberDropsThatValueOnly) {
  TempFolder folder;
  const auto file = folder / "prefs.json";
  // The largest double is about 1.8e308, so 1e400 and -2e999 do not fit. The same characters
  // inside the string "text" are no number and must come through unchanged.
  WriteBytes(file, R"({"ok": 5, "big": 1e400, "text": "1e400", "small": -2e999, "f": 0.5})");
  LogCapture capture;
  StoredSettings settings = Reloaded(file);
  EXPECT_EQ(settings.GetInt("ok", 0), 5);
  EXPECT_EQ(settings.GetString("text", ""), "1e400");
  EXPECT_EQ(settings.GetFloat("f", 0), 0.5f);
  EXPECT_FALSE(settings.Has("big"));
  EXPECT_FALSE(settings.Has("small"));
  EXPECT_EQ(capture.Count("out of range"), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.bad"));
}

// Each broken file is kept, the newest as ".bad" and older ones numbered, up to four.
TEST(StoredSettings, BrokenFilesAreKeptNewestFirst) {
  TempFolder folder;
  const auto file = folder / "prefs.json";
  for (int n = 1; n <= 5; ++n) {
    WriteBytes(file, "broken " + std::to_string(n));
    Reloaded(file);
  }
  // Five broken files meet four places: 5 is ".bad", 4 is ".bad.2", 2 is ".bad.4", and 1 has been
  // pushed out.
  EXPECT_EQ(ReadBytes(folder / "prefs.json.bad"), "broken 5");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.bad.2"), "broken 4");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.bad.4"), "broken 2");
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.bad.5"));
}

// A FIFO (or any file that is not a plain file) is never opened, so it cannot block the start.
TEST(StoredSettings, AFifoIsNotRead) {
  TempFolder folder;
  const auto file = folder / "prefs.json";
  // Nothing writes to this FIFO, so a blocking open for reading would hang the test instead of
  // failing it.
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  LogCapture capture;
  StoredSettings settings = Reloaded(file);
  EXPECT_EQ(capture.Count("not a regular file"), 1);
  settings.SetInt("Consent", 1);
  ASSERT_TRUE(settings.Save());
  // Gives 1 only if the save put a regular file in place of the FIFO; otherwise the load would
  // skip the path again and return 0.
  EXPECT_EQ(Reloaded(file).GetInt("Consent", 0), 1);
}

TEST(StoredSettings, NonFiniteFloatIsRefusedAndTheOldValueKept) {
  // Nothing is loaded or saved here, so the path need not exist.
  StoredSettings settings("/nonexistent/prefs.json");
  settings.SetFloat("speed", 1.5f);
  LogCapture capture;
  settings.SetFloat("speed", NAN);
  settings.SetFloat("speed", INFINITY);
  // JSON has no NaN or infinity, so each is refused when set, with one line naming the key, and
  // 1.5f stays.
  EXPECT_EQ(capture.Count("speed"), 2);
  EXPECT_EQ(settings.GetFloat("speed", 0.0f), 1.5f);
}

TEST(StoredSettings, FailedSaveIsLoggedAndKeepsTheSettings) {
  TempFolder folder;
  // A plain file in the place of the parent folder makes the save fail whatever the user's
  // permissions are.
  WriteBytes(folder / "blocker", "a file where the folder should be");
  StoredSettings settings(folder / "blocker" / "prefs.json");
  settings.SetInt("a", 1);
  LogCapture capture;
  EXPECT_FALSE(settings.Save());
  EXPECT_EQ(capture.Count("cannot save stored settings"), 1);
  EXPECT_EQ(settings.GetInt("a", 0), 1);
}

}  // namespace
}  // namespace Engine
