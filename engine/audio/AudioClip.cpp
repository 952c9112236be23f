/*
 * Parses WAV bytes by walking their chunks until the samples are found, and mixes stereo down to
 * mono. FromWav needs the format chunk before the data chunk, because the frame size it yields
 * decides how many bytes are kept. The checks there also guarantee a nonzero frame size and sample
 * rate, which GetFrameCount and GetLength divide by without testing.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <string_view>

#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag AudioLog("Audio", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters.
std::uint16_t Read16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Read32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
// Reads four bytes unchecked; the caller must have made sure they exist.
bool IsTag(const std::uint8_t* p, std::string_view tag) { return std::memcmp(p, tag.data(), 4) == 0; }

std::shared_ptr<AudioClip> Reject(const std::string& name, const std::string& reason) {
  AudioLog.Error("clip \"" + name + "\" is not a usable WAV file: " + reason);
  return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name,
                                              std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE"))
    return Reject(name, "no RIFF/WAVE header");

  // The constructor is private, so make_shared could not reach it.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name = std::move(name);
  bool haveFormat = false;
  std::size_t at = 12;
  // Room for a whole chunk header is required, which also keeps available from wrapping below
  // zero.
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::size_t available = bytes.size() - at - 8;
    std::size_t size = Read32(chunk + 4);
    const std::uint8_t* body = chunk + 8;

    if (IsTag(chunk, "fmt ")) {
      // Checked before the body is read: the last basic field, the sample size, ends at byte 16.
      if (size < 16 || size > available) return Reject(clip->name, "short format chunk");
      std::uint16_t format = Read16(body);
      // The extensible form carries the real format in its sub-format GUID.
      if (format == kFormatExtensible && size >= 26) format = Read16(body + 24);
      if (format != kFormatPcm)
        return Reject(clip->name, "format " + std::to_string(format) + " is not PCM");
      clip->channels = Read16(body + 2);
      // A rate too large for int turns negative here and is refused by the check for a positive
      // rate below.
      clip->sampleRate = int(Read32(body + 4));
      clip->bitsPerSample = Read16(body + 14);
      // One frame holds a sample for each channel: 16-bit stereo must give 2 * 16 / 8 = 4.
      const int blockAlign = Read16(body + 12);
      if (clip->channels != 1 && clip->channels != 2)
        return Reject(clip->name, std::to_string(clip->channels) + " channels (1 or 2 play)");
      if (clip->bitsPerSample != 8 && clip->bitsPerSample != 16)
        return Reject(clip->name,
                      std::to_string(clip->bitsPerSample) + "-bit samples (8 or 16 play)");
      if (clip->sampleRate <= 0) return Reject(clip->name, "no sample rate");
      if (blockAlign != clip->channels * clip->bitsPerSample / 8)
        return Reject(clip->name, "frame size " + std::to_string(blockAlign) +
                                      " does not match the channels and sample size");
      haveFormat = true;
    } else if (IsTag(chunk, "data")) {
      if (!haveFormat) return Reject(clip->name, "samples before the format chunk");
      if (size > available) {
        // Streaming writers leave the size open; a cut file keeps what arrived.
        AudioLog.Warn("clip \"" + clip->name + "\" is cut short; " + std::to_string(available) +
                      " of " + std::to_string(size) + " bytes kept");
        size = available;
      }
      const std::size_t frameBytes = std::size_t(clip->channels) * clip->bitsPerSample / 8;
      // Drops a partial frame at the end: 10 bytes of 16-bit stereo keep 8. Fewer than 4 leave
      // nothing and the clip is refused.
      size -= size % frameBytes;
      if (size == 0) return Reject(clip->name, "no samples");
      clip->data.assign(body, body + size);
      return clip;
    }
    // Chunks are padded to an even size.
    at += 8 + size + (size & 1);
  }
  return Reject(clip->name, haveFormat ? "no data chunk" : "no format chunk");
}

// A frame is one sample per channel, so 176400 bytes of 16-bit stereo are 44100 frames, one second
// at 44100 Hz.
int AudioClip::GetFrameCount() const {
  return int(data.size() / (std::size_t(channels) * bitsPerSample / 8));
}

float AudioClip::GetLength() const { return float(GetFrameCount()) / float(sampleRate); }

std::shared_ptr<AudioClip> AudioClip::ToMono() const {
  // The copy brings name, rate and sample size along; for stereo, the channel count and samples
  // are then replaced. Reads below use this clip's own data, never the copy being written.
  std::shared_ptr<AudioClip> mono(new AudioClip(*this));
  if (channels == 1) return mono;
  mono->channels = 1;
  const int frames = GetFrameCount();
  if (bitsPerSample == 8) {
    mono->data.resize(frames);
    // The added 1 rounds halves up: 100 and 101 give 101.
    for (int i = 0; i < frames; ++i)
      mono->data[i] = std::uint8_t((data[2 * i] + data[2 * i + 1] + 1) / 2);
  } else {
    mono->data.resize(std::size_t(frames) * 2);
    for (int i = 0; i < frames; ++i) {
      // The cast to a signed type restores the sign: bytes FF FF read as 65535 and become -1.
      const int left = std::int16_t(Read16(&data[4 * i]));
      const int right = std::int16_t(Read16(&data[4 * i + 2]));
      // The sum is formed in int, so two loud samples cannot overflow. Division rounds toward
      // zero, so 3 and -6 give -1, stored as bytes FF FF.
      const auto sum = std::uint16_t(std::int16_t((left + right) / 2));
      mono->data[2 * i] = std::uint8_t(sum & 0xFF);
      mono->data[2 * i + 1] = std::uint8_t(sum >> 8);
    }
  }
  return mono;
}

}  // namespace Engine
