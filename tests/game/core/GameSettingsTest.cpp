/*
 * Checks that GameSettings fills in missing values, limits bad ones and gets good ones back after
 * a restart. Settings travel through PlayerPrefsHelp, which the fixture points at a store backed
 * by a file in a temporary folder. Each test therefore starts with an empty store, and the last
 * one opens a second store on the same file to stand for the next run.
 */
#include "game/core/GameSettings.h"

#include <gtest/gtest.h>

#include "engine/files/StoredSettings.h"
#include "kit/Prefs/PlayerPrefsHelp.h"
#include "support/TempFolder.h"

namespace Qub {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
  void SetUp() override { Lumo::PlayerPrefsHelp::Use(&stored); }
  // Runs before the fixture's members are destroyed, so the static helper does not keep a pointer
  // to a dead store.
  void TearDown() override { Lumo::PlayerPrefsHelp::Use(nullptr); }

  ::Testing::TempFolder folder{"qub-settings"};
  // Must stay declared after folder: its path is built from folder, and members are initialised in
  // declaration order.
  Engine::StoredSettings stored{folder / "prefs.json"};
};

TEST_F(GameSettingsTest, MissingValuesAreTheDefaultsAndSpeedsAreOne) {
  GameSettings settings;
  settings.Load();
  // Never loaded, so it holds the initial values and the render distance need not be repeated here
  // as a number.
  const GameSettings defaults;
  EXPECT_EQ(settings.walkingSpeed, 1);
  EXPECT_EQ(settings.runningSpeed, 1);
  EXPECT_EQ(settings.cameraSpeed, 1);
  EXPECT_EQ(settings.renderDistance, defaults.renderDistance);
  EXPECT_EQ(settings.frameRate, 60);
  EXPECT_TRUE(settings.keyBindings.empty());
}

// Stored values from anywhere (an old version, a hand edit) never freeze the player or the
// view: each is brought within its range.
TEST_F(GameSettingsTest, StoredValuesAreKeptWithinTheirRanges) {
  stored.SetFloat(GameSettings::WalkingSpeedKey, 0);
  stored.SetFloat(GameSettings::RunningSpeedKey, 100);
  stored.SetFloat(GameSettings::CameraSpeedKey, -3);
  stored.SetInt(GameSettings::RenderDistanceKey, 99);
  stored.SetFloat(GameSettings::FieldOfViewKey, 1);
  stored.SetFloat(GameSettings::MasterVolumeKey, 7);
  // Unlike the values above, this one is expected to come back as 30, not as a named limit.
  stored.SetInt(GameSettings::FrameRateKey, 25);
  stored.SetFloat(GameSettings::ButtonSizeKey, 0);
  // Broken JSON must leave the bindings empty and must not stop Load from finishing.
  stored.SetString(GameSettings::KeyBindingsKey, "{not json");
  GameSettings settings;
  settings.Load();
  EXPECT_EQ(settings.walkingSpeed, GameSettings::kMinSpeed);
  EXPECT_EQ(settings.runningSpeed, GameSettings::kMaxSpeed);
  EXPECT_EQ(settings.cameraSpeed, GameSettings::kMinSpeed);
  EXPECT_EQ(settings.renderDistance, GameSettings::kMaxRenderDistance);
  EXPECT_EQ(settings.fieldOfView, GameSettings::kMinFieldOfView);
  EXPECT_EQ(settings.masterVolume, 1);
  EXPECT_EQ(settings.frameRate, 30);
  EXPECT_EQ(settings.buttonSize, GameSettings::kMinButtonSize);
  EXPECT_TRUE(settings.keyBindings.empty());
}

TEST_F(GameSettingsTest, EveryValueSurvivesASaveAndARestart) {
  GameSettings settings;
  // The fractions used here, such as 1.5, 0.75 and 0.25, are exact in binary, so the loaded values
  // can be compared with ==.
  settings.walkingSpeed = 1.5f;
  settings.runningSpeed = 2;
  settings.cameraSpeed = 0.5f;
  settings.renderDistance = 8;
  settings.fieldOfView = 90;
  settings.mouseSensitivity = 2.5f;
  settings.touchSensitivity = 0.75f;
  settings.masterVolume = 0.25f;
  settings.fullscreen = true;
  settings.frameRate = 30;
  settings.buttonSize = 1.5f;
  settings.buttonsLeft = true;
  settings.keyBindings = {{"id-1", "<Keyboard>/j"}};
  // The revision is static and may already have moved in an earlier test, so only its growth is
  // checked.
  const int before = GameSettings::Revision();
  settings.Changed();
  EXPECT_GT(GameSettings::Revision(), before);
  ASSERT_TRUE(settings.Save());

  // A fresh store knows nothing of the first one's memory; whatever it returns must have been
  // written to the file by Save.
  Engine::StoredSettings restarted(folder / "prefs.json");
  restarted.Load();
  Lumo::PlayerPrefsHelp::Use(&restarted);
  GameSettings loaded;
  loaded.Load();
  EXPECT_EQ(loaded.walkingSpeed, 1.5f);
  EXPECT_EQ(loaded.runningSpeed, 2);
  EXPECT_EQ(loaded.cameraSpeed, 0.5f);
  EXPECT_EQ(loaded.renderDistance, 8);
  EXPECT_EQ(loaded.fieldOfView, 90);
  EXPECT_EQ(loaded.mouseSensitivity, 2.5f);
  EXPECT_EQ(loaded.touchSensitivity, 0.75f);
  EXPECT_EQ(loaded.masterVolume, 0.25f);
  EXPECT_TRUE(loaded.fullscreen);
  EXPECT_EQ(loaded.frameRate, 30);
  EXPECT_EQ(loaded.buttonSize, 1.5f);
  EXPECT_TRUE(loaded.buttonsLeft);
  EXPECT_EQ(loaded.keyBindings, settings.keyBindings);
}

}  // namespace
}  // namespace Qub
