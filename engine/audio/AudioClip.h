#pragma once
// A sound held in memory as PCM samples: 8-bit unsigned or 16-bit signed little-endian, one
// or two channels, as WAV files carry them. Clips are shared (the registry, the back end's
// buffer cache and playing voices may all hold one) and never change once made.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
  // Reads a PCM WAV file; nullptr, with the reason and the clip name logged, when the bytes
  // are not one. The caller owns the clip. Any thread.
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);

  const std::string& GetName() const { return name; }
  int GetChannels() const { return channels; }
  int GetSampleRate() const { return sampleRate; }
  int GetBitsPerSample() const { return bitsPerSample; }
  // The samples, interleaved, in the file's own encoding.
  const std::vector<std::uint8_t>& GetData() const { return data; }
  int GetFrameCount() const;
  // Seconds of sound.
  float GetLength() const;

  // The clip with its channels averaged into one: a sound placed in the world must be mono to
  // be heard from where it is. Returns a new clip (named as this one) for a stereo clip and a
  // copy of this one otherwise; the caller owns it. Any thread.
  std::shared_ptr<AudioClip> ToMono() const;

private:
  AudioClip() = default;

  std::string name;
  int channels = 1;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  std::vector<std::uint8_t> data;
};

}  // namespace Engine
