/*
 * Appends little-endian numbers and tagged chunks to growing byte vectors, then joins them behind
 * a RIFF header. Frame size and byte rate are worked out from a WavSpec, so a test can spoil one
 * value and leave the rest consistent.
 */
#pragma once
// Builds WAV files in memory for the audio tests.

#include <cstdint>
#include <string>
#include <vector>

namespace EngineTest {

// Tests fill this by position, as in {1, 2, 8000, 16}, so the order of the fields matters. Format
// 1 is plain PCM.
struct WavSpec {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t sampleRate = 8000;
  std::uint16_t bitsPerSample = 16;
  int blockAlignDelta = 0;  // added to the correct frame size, to make broken files
};

// Bits above the low 16 are dropped; 0x2000 is written as 00 20.
inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v & 0xFF));
  out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The declared size is separate from the body, so a test can make the two disagree.
inline void PutChunk(std::vector<std::uint8_t>& out, const std::string& tag,
                     const std::vector<std::uint8_t>& body, std::uint32_t declaredSize) {
  out.insert(out.end(), tag.begin(), tag.end());
  Put32(out, declaredSize);
  out.insert(out.end(), body.begin(), body.end());
  // RIFF chunks are padded to an even length, and the pad byte is not part of the size.
  if (body.size() % 2 == 1) out.push_back(0);
}

inline std::vector<std::uint8_t> FormatChunk(const WavSpec& wav) {
  std::vector<std::uint8_t> fmt;
  // 2 channels * 16 bits / 8 = 4 bytes a frame. The delta also shifts the byte rate below.
  const int blockAlign = wav.channels * wav.bitsPerSample / 8 + wav.blockAlignDelta;
  Put16(fmt, wav.format);
  Put16(fmt, wav.channels);
  Put32(fmt, wav.sampleRate);
  Put32(fmt, wav.sampleRate * std::uint32_t(blockAlign));
  Put16(fmt, std::uint32_t(blockAlign));
  Put16(fmt, wav.bitsPerSample);
  return fmt;
}

// A whole file: RIFF header, the extra chunks, "fmt " and "data".
inline std::vector<std::uint8_t> MakeWav(const WavSpec& wav, const std::vector<std::uint8_t>& samples,
                                         const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& extra = {}) {
  std::vector<std::uint8_t> body = {'W', 'A', 'V', 'E'};
  for (const auto& [tag, data] : extra) PutChunk(body, tag, data, std::uint32_t(data.size()));
  PutChunk(body, "fmt ", FormatChunk(wav), 16);
  PutChunk(body, "data", samples, std::uint32_t(samples.size()));
  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  Put32(file, std::uint32_t(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A second of a 16-bit mono square wave at 8 kHz.
inline std::vector<std::uint8_t> OneSecondMono16() {
  std::vector<std::uint8_t> samples;
  // Twenty samples low, then twenty high: a period of 40 samples, or 200 Hz, swinging between
  // -8192 and 8192.
  for (int i = 0; i < 8000; ++i) Put16(samples, (i / 20) % 2 ? 0x2000 : 0xE000);
  return MakeWav({}, samples);
}

}  // namespace EngineTest
