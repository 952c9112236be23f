/*
 * Builds WAV files in memory and checks what AudioClip::FromWav makes of them: a clip, a shortened
 * clip with a warning, or no clip and one error line. MakeWav lays out a whole file; where a test
 * needs another format chunk or another chunk order, it joins the chunks itself and puts the RIFF
 * header in front. The last test takes loaded clips on to ToMono.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using Engine::AudioClip;
using EngineTest::MakeWav;
using EngineTest::Put16;
using EngineTest::Put32;
using EngineTest::WavSpec;

TEST(AudioClipTest, PcmFilesOfEveryPlayableShapeAreRead) {
  // The byte count is frames * channels * bits / 8, so 441 frames of 16-bit stereo take 441 * 4 =
  // 1764 bytes and, at 44100 a second, last 0.01 s.
  struct Case {
    std::uint16_t channels, bits;
    std::uint32_t rate;
    std::size_t bytes;
    int frames;
  };
  const Case cases[] = {
      {1, 8, 8000, 800, 800},
      {1, 16, 22050, 2205 * 2, 2205},
      {2, 8, 11025, 1100 * 2, 1100},
      {2, 16, 44100, 441 * 4, 441},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> samples(c.bytes, 0x40);
    const auto clip = AudioClip::FromWav("tone", MakeWav({1, c.channels, c.rate, c.bits}, samples));
    ASSERT_TRUE(clip) << c.channels << "ch " << c.bits << "-bit";
    EXPECT_EQ(clip->GetName(), "tone");
    EXPECT_EQ(clip->GetChannels(), c.channels);
    EXPECT_EQ(clip->GetBitsPerSample(), c.bits);
    EXPECT_EQ(clip->GetSampleRate(), int(c.rate));
    EXPECT_EQ(clip->GetFrameCount(), c.frames);
    EXPECT_EQ(clip->GetData(), samples);
    EXPECT_NEAR(clip->GetLength(), float(c.frames) / float(c.rate), 1e-6f);
  }
}

TEST(AudioClipTest, OtherChunksAndOddPaddingAreSkipped) {
  const std::vector<std::uint8_t> samples = {1, 2, 3, 4};
  // The three bytes of "LIST" are padded to four, as RIFF chunks start on even offsets; a reader
  // that skipped just three would look for the next chunk one byte early. "junk" covers a chunk of
  // size 0.
  const auto clip = AudioClip::FromWav(
      "padded", MakeWav({}, samples, {{"LIST", {'a', 'b', 'c'}}, {"junk", {}}}));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->GetData(), samples);
}

TEST(AudioClipTest, TheExtensibleFormFromPcmIsRead) {
  // 0xFFFE marks the extensible form, where the real format is named by the sub-format further on.
  std::vector<std::uint8_t> fmt = EngineTest::FormatChunk({0xFFFE, 2, 8000, 16});
  // Counts the bytes after this field: 2 for the valid bits, 4 for the mask and 16 for the GUID.
  Put16(fmt, 22);        // extension size
  Put16(fmt, 16);        // valid bits
  Put32(fmt, 3);         // channel mask
  Put16(fmt, 1);         // sub-format: PCM, then the rest of its GUID
  for (int i = 0; i < 14; ++i) fmt.push_back(0);
  std::vector<std::uint8_t> body = {'W', 'A', 'V', 'E'};
  EngineTest::PutChunk(body, "fmt ", fmt, std::uint32_t(fmt.size()));
  EngineTest::PutChunk(body, "data", std::vector<std::uint8_t>(8, 0), 8);
  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  // A RIFF size covers what follows the size field, "WAVE" included.
  Put32(file, std::uint32_t(body.size()));
  file.insert(file.end(), body.begin(), body.end());

  const auto clip = AudioClip::FromWav("wide", file);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->GetChannels(), 2);
  EXPECT_EQ(clip->GetFrameCount(), 2);
}

TEST(AudioClipTest, BadFilesAreRejectedWithALogLineNamingTheClip) {
  const std::vector<std::uint8_t> samples(16, 0);
  std::vector<std::uint8_t> notRiff = MakeWav({}, samples);
  notRiff[0] = 'X';
  std::vector<std::uint8_t> notWave = MakeWav({}, samples);
  // "WAVE" starts at byte 8, after the four letters of "RIFF" and the four-byte size.
  notWave[8] = 'A';
  // Data before the format.
  std::vector<std::uint8_t> dataFirst = {'W', 'A', 'V', 'E'};
  EngineTest::PutChunk(dataFirst, "data", samples, 16);
  EngineTest::PutChunk(dataFirst, "fmt ", EngineTest::FormatChunk({}), 16);
  std::vector<std::uint8_t> dataFirstFile = {'R', 'I', 'F', 'F'};
  Put32(dataFirstFile, std::uint32_t(dataFirst.size()));
  dataFirstFile.insert(dataFirstFile.end(), dataFirst.begin(), dataFirst.end());
  std::vector<std::uint8_t> noData = MakeWav({}, samples);
  // That is the RIFF header with "WAVE", the format chunk's own header and its 16-byte body.
  noData.resize(12 + 8 + 16);  // ends after the format chunk

  // Each entry is wrong in one respect. The 18 sample bytes make whole frames for three channels
  // (6 bytes each) and for 24-bit mono (3 bytes each), so the shape alone is refused there. "bad
  // frame size" states 2 bytes where 16-bit stereo takes 4.
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"not riff", notRiff},
      {"not wave", notWave},
      {"float", MakeWav({3, 1, 8000, 32}, samples)},
      {"three channels", MakeWav({1, 3, 8000, 16}, std::vector<std::uint8_t>(18, 0))},
      {"24-bit", MakeWav({1, 1, 8000, 24}, std::vector<std::uint8_t>(18, 0))},
      {"zero rate", MakeWav({1, 1, 0, 16}, samples)},
      {"bad frame size", MakeWav({1, 2, 8000, 16, 2}, samples)},
      {"no samples", MakeWav({}, {})},
      {"data first", dataFirstFile},
      {"no data", noData},
  };
  for (const auto& [name, bytes] : cases) {
    // Made anew for each file, so exactly one line means that this refusal was logged once.
    Engine::LogCapture log;
    EXPECT_FALSE(AudioClip::FromWav(name, bytes)) << name;
    ASSERT_EQ(log.Lines().size(), 1u) << name;
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error) << name;
    EXPECT_EQ(log.Count("\"" + name + "\""), 1) << name;
  }
}

TEST(AudioClipTest, ACutFileKeepsTheWholeFramesThatArrivedWithAWarning) {
  std::vector<std::uint8_t> file = MakeWav({1, 2, 8000, 16}, std::vector<std::uint8_t>(40, 7));
  // The headers still promise 40 bytes. Of the 30 left, 7 frames of 4 bytes use 28, and the last 2
  // are dropped.
  file.resize(file.size() - 10);  // 30 of 40 bytes: 7 whole stereo frames
  Engine::LogCapture log;
  const auto clip = AudioClip::FromWav("cut", file);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->GetFrameCount(), 7);
  EXPECT_EQ(log.Count("cut short"), 1);
}

TEST(AudioClipTest, StereoIsAveragedIntoMono) {
  std::vector<std::uint8_t> samples16;
  // Left and right alternate, so the first frame gives (1000 - 3000) / 2 = -1000. The two extreme
  // pairs add up to more than 16 bits can hold, so the sum has to be made in a wider type.
  for (int v : {1000, -3000, 32767, 32767, -32768, -32768}) Put16(samples16, std::uint16_t(v));
  const auto stereo16 = AudioClip::FromWav("s16", MakeWav({1, 2, 8000, 16}, samples16));
  ASSERT_TRUE(stereo16);
  const auto mono16 = stereo16->ToMono();
  EXPECT_EQ(mono16->GetChannels(), 1);
  EXPECT_EQ(mono16->GetFrameCount(), 3);
  std::vector<std::uint8_t> expected16;
  for (int v : {-1000, 32767, -32768}) Put16(expected16, std::uint16_t(v));
  EXPECT_EQ(mono16->GetData(), expected16);

  // 8-bit samples are unsigned and halves round up: (100 + 201) / 2 = 150.5 gives 151, and (0 +
  // 255) / 2 = 127.5 gives 128.
  const auto stereo8 = AudioClip::FromWav("s8", MakeWav({1, 2, 8000, 8}, {100, 201, 0, 255}));
  ASSERT_TRUE(stereo8);
  const auto mono8 = stereo8->ToMono();
  EXPECT_EQ(mono8->GetData(), (std::vector<std::uint8_t>{151, 128}));
  EXPECT_EQ(stereo8->GetChannels(), 2);  // the original is untouched
}

}  // namespace
