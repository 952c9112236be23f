/*
 * Checks the typed helpers that keep preferences in a settings store. The fixture points the
 * static helper at a store in a temporary folder, and values then go through Save and the getters;
 * one test reads the file back through a second store to see what reached the disk.
 */
#include "kit/Prefs/PlayerPrefsHelp.h"

#include <gtest/gtest.h>

#include "engine/files/StoredSettings.h"
#include "tests/kit/Prefs/PrefsTestSupport.h"

namespace Lumo {
namespace {

enum class Speed { Slow, Fast };

class PlayerPrefsHelpTest : public ::testing::Test {
protected:
  // The names registered here are what enum values are stored as, so this has to precede any enum
  // access.
  void SetUp() override {
    EnumTable<Speed>::Register({{"Slow", Speed::Slow}, {"Fast", Speed::Fast}});
    PlayerPrefsHelp::Use(&settings);
  }
  // Lets go of the store before the fixture destroys it, as the helper only holds a pointer.
  void TearDown() override { PlayerPrefsHelp::Use(nullptr); }

  // Has to stay above settings, whose path is built from it; members are initialised in order of
  // declaration.
  Testing::TempFolder folder;
  Engine::StoredSettings settings{folder.Path() / "prefs.json"};
};

TEST_F(PlayerPrefsHelpTest, BoolsAreIntsAndMissingKeysGiveTheDefault) {
  EXPECT_TRUE(PlayerPrefsHelp::GetBool("Consent", true));
  EXPECT_FALSE(PlayerPrefsHelp::GetBool("Consent", false));
  PlayerPrefsHelp::Save("Consent", true);
  EXPECT_EQ(PlayerPrefsHelp::GetInt("Consent", 0), 1);
  EXPECT_TRUE(PlayerPrefsHelp::GetBool("Consent", false));
  PlayerPrefsHelp::Save("Consent", false);
  // The default of 7 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefsHelp::GetInt("Consent", 7), 0);
  EXPECT_FALSE(PlayerPrefsHelp::GetBool("Consent", true));
}

TEST_F(PlayerPrefsHelpTest, EnumsAreStoredByName) {
  EXPECT_EQ(PlayerPrefsHelp::GetEnum("Speed", Speed::Fast), Speed::Fast);
  PlayerPrefsHelp::Save("Speed", Speed::Fast);
  EXPECT_EQ(PlayerPrefsHelp::GetString("Speed", ""), "Fast");
  EXPECT_EQ(PlayerPrefsHelp::GetEnum("Speed", Speed::Slow), Speed::Fast);

  PlayerPrefsHelp::Save("Other", std::optional<Speed>{});
  EXPECT_FALSE(PlayerPrefsHelp::Exist("Other")) << "an absent value stores nothing";
  // Stores a name that no enum value has; reading it gives the default.
  PlayerPrefsHelp::Save("Speed", "Sideways");
  EXPECT_EQ(PlayerPrefsHelp::GetEnum("Speed", Speed::Slow), Speed::Slow);
}

TEST_F(PlayerPrefsHelpTest, ValuesReachTheDiskAndDeleteRemoves) {
  PlayerPrefsHelp::Save("WalkingSpeed", 4.5f);
  PlayerPrefsHelp::Save("GameTime", 12);
  PlayerPrefsHelp::Save("Name", "Ann");
  ASSERT_TRUE(PlayerPrefsHelp::Save());

  // A separate store has no share in the first one's memory, so its values can only come from the
  // file.
  Engine::StoredSettings reread(folder.Path() / "prefs.json");
  reread.Load();
  EXPECT_FLOAT_EQ(reread.GetFloat("WalkingSpeed", 0), 4.5f);
  EXPECT_EQ(reread.GetInt("GameTime", 0), 12);
  EXPECT_EQ(reread.GetString("Name", ""), "Ann");

  PlayerPrefsHelp::Delete("GameTime");
  EXPECT_FALSE(PlayerPrefsHelp::Exist("GameTime"));
  EXPECT_TRUE(PlayerPrefsHelp::Exist("Name"));
  // Without a key, this removes what is left.
  PlayerPrefsHelp::Delete();
  EXPECT_FALSE(PlayerPrefsHelp::Exist("Name"));
  EXPECT_EQ(PlayerPrefsHelp::GetString("Name", "none"), "none");
}

}  // namespace
}  // namespace Lumo
