/*
 * Checks how typed text becomes a world's two names: CleanName tidies the shown name or refuses
 * it, while FromName derives a file name from any text. Unique then adds a number until the name
 * is free in a folder. The shown name may hold signs that a file name may not, which is why
 * "../../etc/passwd" passes the first unchanged and leaves the second as "etc_passwd".
 */
#include "game/core/WorldFileName.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace Qub {
namespace {

TEST(WorldFileNameTest, NamesAreCleanedOrRefusedWithAReason) {
  struct Case {
    std::string text;
    std::optional<std::string> clean;
  };
  const std::vector<Case> cases = {
      {"My World", "My World"},
      {"  two   blanks\tand\na line  ", "two blanks and a line"},
      {"城堡 2", "城堡 2"},
      {"../../etc/passwd", "../../etc/passwd"},  // any text: the file name is made apart
      {"", std::nullopt},
      {" \t ", std::nullopt},
      {std::string("bad \xC3\x28 bytes"), std::nullopt},
      {std::string("overlong \xC0\xAF"), std::nullopt},
      {std::string(48, 'a'), std::string(48, 'a')},
      {std::string(49, 'a'), std::nullopt},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_EQ(WorldFileName::CleanName(c.text, &reason), c.clean) << c.text;
    // A reason is filled in exactly when the name is refused. The pointer may also be null, as the
    // last check of this test does.
    EXPECT_EQ(reason.empty(), c.clean.has_value()) << c.text << ": " << reason;
  }
  // 48 characters of three bytes each still fit.
  std::string wide;
  // These are 144 bytes, yet they pass, while 49 plain letters are refused: the limit counts
  // characters, not bytes.
  for (int i = 0; i < 48; ++i) wide += "界";
  EXPECT_TRUE(WorldFileName::CleanName(wide, nullptr));
}

TEST(WorldFileNameTest, FileNamesAreSafeFromAnyText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"My World", "My World"},
      {"../../etc/passwd", "etc_passwd"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"save.tmp", "save_tmp"},
      {"x-wal", "x-wal_"},
      {"w.lock", "w_lock"},
      {"w.damaged", "w_damaged"},
      {".hidden", "hidden"},
      {"...", "World"},
      {"城堡 (2)", "城堡 (2)"},
      {"CON", "CON_"},
      {"com1", "com1_"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(WorldFileName::FromName(name), file) << name;
  const std::string longName(300, 'z');
  EXPECT_EQ(WorldFileName::FromName(longName).size(), WorldFileName::MaxFileBytes);
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "界";
  const std::string cut = WorldFileName::FromName(wide);
  EXPECT_LE(cut.size(), WorldFileName::MaxFileBytes);
  // Each character here takes three bytes, so a remainder would mean that the cut left part of one
  // behind.
  EXPECT_EQ(cut.size() % 3, 0u) << "cut inside a character";
}

TEST(WorldFileNameTest, EveryFileNameNamesAWorld) {
  for (const char* name : {"a-wal", "a-shm", "b-journal", "x.tmp", "y.lock", "z.damaged", "/", "..", "."}) {
    const std::string file = WorldFileName::FromName(name);
    EXPECT_TRUE(Engine::WorldFolder::IsWorldName(file)) << name << " -> " << file;
  }
}

TEST(WorldFileNameTest, UniqueNamesSkipTakenOnes) {
  ::Testing::TempFolder folder;
  const Engine::WorldFolder worlds(folder.Path());
  EXPECT_EQ(WorldFileName::Unique(worlds, "Home"), "Home");
  ::Testing::WriteBytes(folder / "Home", "x");
  ::Testing::WriteBytes(folder / "Home (2)-wal", "x");  // a log alone still takes the name
  // "Home" is taken by its file and "Home (2)" by the log, so 3 is the first free number. A new
  // world placed beside a stranger's log could be opened together with it.
  EXPECT_EQ(WorldFileName::Unique(worlds, "Home"), "Home (3)");
}

}  // namespace
}  // namespace Qub
