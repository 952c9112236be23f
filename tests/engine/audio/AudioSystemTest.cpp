/*
 * Exercises the audio system along two paths: with a device that cannot be opened, where a silent
 * back end takes over, and on OpenAL's null driver, where sounds take real voices and OpenAL's own
 * state can be read back. The fixture makes a one-second clip before each test, and each test
 * creates its own AudioSystem, so registered clips and volume do not carry over. Where the log
 * matters, a LogCapture is made before the AudioSystem, so that lines written from its
 * construction onward are counted.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSystem;
using Engine::LogLevel;
using Engine::Vec3;

int CountLevel(const Engine::LogCapture& log, LogLevel level) {
  int n = 0;
  for (const auto& line : log.Lines()) n += line.level == level;
  return n;
}

class AudioSystemTest : public ::testing::Test {
protected:
  // The last setenv argument, 0, keeps a driver already chosen in the environment. The variable
  // has to be in place before a test opens a device.
  void SetUp() override {
    // OpenAL's null driver plays into nothing, so the real path runs without a sound card.
    setenv("ALSOFT_DRIVERS", "null", 0);
    clip = AudioClip::FromWav("dig", EngineTest::OneSecondMono16());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use clip without
    // checking it again.
    ASSERT_TRUE(clip);
  }
  std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSystemTest, WithoutADeviceASilentBackEndTakesOverWithOneWarning) {
  Engine::LogCapture log;
  AudioSystem audio;
  audio.Start("no such sound device");
  EXPECT_TRUE(audio.IsSilent());
  EXPECT_EQ(audio.GetBackendName(), "silent");

  // The game goes on exactly as with sound.
  audio.RegisterClip(clip);
  audio.PlayOneShot("dig", Vec3(1, 2, 3));
  audio.Play2D("dig", 0.5f);
  audio.SetListener(Vec3(0), Engine::Quat(1, 0, 0, 0));
  audio.SetMasterVolume(0.3f);
  audio.Update();
  EXPECT_EQ(audio.GetPlayingCount(), 0);
  EXPECT_FLOAT_EQ(audio.GetMasterVolume(), 0.3f);

  // One warning covers Start and all the calls after it: playing into the silent back end adds no
  // lines of its own.
  EXPECT_EQ(CountLevel(log, LogLevel::Warning), 1);
  EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
  EXPECT_EQ(log.Count("no such sound device"), 1);
}

TEST_F(AudioSystemTest, BeforeStartSoundIsSilentAndQuiet) {
  Engine::LogCapture log;
  AudioSystem audio;
  // The clip is passed directly, not by name. An unknown name would be logged even before Start.
  audio.PlayOneShot(clip, Vec3(0));
  EXPECT_TRUE(audio.IsSilent());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSystemTest, TheNullDriverPlaysOneShotsAnd2DSounds) {
  Engine::LogCapture log;
  AudioSystem audio;
  audio.Start();
  ASSERT_FALSE(audio.IsSilent()) << "is ALSOFT_DRIVERS=null set?";
  EXPECT_EQ(audio.GetBackendName(), "OpenAL");

  audio.RegisterClip(clip);
  EXPECT_EQ(audio.FindClip("dig"), clip);
  audio.SetListener(Vec3(0, 1, 0), Engine::Quat(1, 0, 0, 0));
  audio.PlayOneShot("dig", Vec3(3, 1, 4));
  audio.Play2D("dig");
  audio.PlayOneShot(clip, Vec3(-2, 0, 0), 0.5f);
  // One sound by name, one 2D and one by pointer at half volume each hold a voice.
  EXPECT_EQ(audio.GetPlayingCount(), 3);
  audio.Update();
  EXPECT_EQ(audio.GetPlayingCount(), 3);  // one-second clips are still going

  EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
  EXPECT_EQ(CountLevel(log, LogLevel::Warning), 0);

  // The clips have not finished here, so the count falls to 0 because Shutdown ends them.
  audio.Shutdown();
  EXPECT_TRUE(audio.IsSilent());
  EXPECT_EQ(audio.GetPlayingCount(), 0);
}

TEST_F(AudioSystemTest, StereoClipsPlayAtAWorldPositionAndEightBitClipsPlay) {
  Engine::LogCapture log;
  AudioSystem audio;
  audio.Start();
  ASSERT_FALSE(audio.IsSilent());
  // Both clips last one second, so all three sounds are still going when counted: 32000 bytes / (2
  // channels * 2 bytes) = 8000 frames at 8000 Hz, and 8000 one-byte frames for the 8-bit clip.
  const auto stereo = AudioClip::FromWav(
      "music", EngineTest::MakeWav({1, 2, 8000, 16}, std::vector<std::uint8_t>(32000, 0x10)));
  const auto bits8 = AudioClip::FromWav(
      "click", EngineTest::MakeWav({1, 1, 8000, 8}, std::vector<std::uint8_t>(8000, 0x90)));
  ASSERT_TRUE(stereo && bits8);
  audio.PlayOneShot(stereo, Vec3(5, 0, 5));
  audio.Play2D(stereo);
  audio.PlayOneShot(bits8, Vec3(0, 0, 1));
  EXPECT_EQ(audio.GetPlayingCount(), 3);
  EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
}

TEST_F(AudioSystemTest, MoreSoundsThanVoicesTakeOverTheOldest) {
  Engine::LogCapture log;
  AudioSystem audio;
  audio.Start();
  ASSERT_FALSE(audio.IsSilent());
  // No sound has time to end in this loop, so a count below 100 means voices were reused. The
  // exact number of voices is left open.
  for (int i = 0; i < 100; ++i) audio.PlayOneShot(clip, Vec3(float(i), 0, 0));
  EXPECT_GT(audio.GetPlayingCount(), 0);
  EXPECT_LT(audio.GetPlayingCount(), 100);
  EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
}

TEST_F(AudioSystemTest, MasterVolumeAndListenerReachOpenAL) {
  AudioSystem audio;
  audio.SetMasterVolume(1.7f);  // set before the device opens: carried over
  // Volume is held between 0 and 1: 1.7 becomes 1 here, and -1 becomes 0 at the end of the test.
  EXPECT_FLOAT_EQ(audio.GetMasterVolume(), 1.0f);
  audio.SetMasterVolume(0.25f);
  // Turned 90 degrees to the right: forward is +X.
  audio.SetListener(Vec3(1, 2, 3), glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  audio.Start();
  ASSERT_FALSE(audio.IsSilent());

  ALfloat gain = 0;
  // Listener queries read the current OpenAL context, so they come after Start.
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);
  ALfloat position[3] = {};
  alGetListenerfv(AL_POSITION, position);
  EXPECT_FLOAT_EQ(position[0], 1);
  EXPECT_FLOAT_EQ(position[1], 2);
  EXPECT_FLOAT_EQ(position[2], -3);  // OpenAL's z points the other way
  // OpenAL gives the forward vector first, then up: index 0 is forward's x, 2 its z, and 4 is up's
  // y.
  ALfloat orientation[6] = {};
  alGetListenerfv(AL_ORIENTATION, orientation);
  EXPECT_NEAR(orientation[0], 1, 1e-5f);
  EXPECT_NEAR(orientation[2], 0, 1e-5f);
  EXPECT_NEAR(orientation[4], 1, 1e-5f);  // up stays up

  audio.SetMasterVolume(-1);
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0);
}

TEST_F(AudioSystemTest, AnUnknownClipNameIsLoggedOnceAndSkipped) {
  Engine::LogCapture log;
  AudioSystem audio;
  audio.PlayOneShot("missing", Vec3(0));
  audio.Play2D("missing");
  // Both ways of playing share the record of names already reported, so the second call adds no
  // line.
  EXPECT_EQ(log.Count("\"missing\""), 1);
  EXPECT_EQ(audio.FindClip("missing"), nullptr);
}

TEST_F(AudioSystemTest, ClipFamiliesAreFoundByTheStartOfTheirNames) {
  AudioSystem audio;
  const auto wav = EngineTest::OneSecondMono16();
  // Registered out of order, to show that results come back sorted by name. "di" is shorter than
  // the prefix and "big_dig" has it only at the end, so neither matches.
  for (const char* name : {"dig2", "big_dig", "dig1", "di", "grass"})
    audio.RegisterClip(AudioClip::FromWav(name, wav));
  std::vector<std::string> names;
  for (const auto& found : audio.FindClipsStartingWith("dig")) names.push_back(found->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"dig1", "dig2"}));
  EXPECT_TRUE(audio.FindClipsStartingWith("stone").empty());

  // A clip registered again under its name replaces the old one.
  const auto again = AudioClip::FromWav("dig1", wav);
  audio.RegisterClip(again);
  EXPECT_EQ(audio.FindClip("dig1"), again);
  EXPECT_EQ(audio.FindClipsStartingWith("dig").size(), 2u);
}

}  // namespace
