#pragma once
// Sound through OpenAL Soft: one device and context, a buffer per clip (made on first play
// and kept), and a fixed set of voices (sources) that one-shots take in turn; when all are
// busy the oldest sound gives its voice up. OpenAL's frame is right-handed, so z is negated on
// the way in. One open at a time (it makes its context the current one). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class OpenALBackend final : public AudioBackend {
public:
  // Opens the named device (the default one for an empty name); nullptr with `reason` filled
  // when it cannot be opened. The caller owns the back end.
  static std::unique_ptr<OpenALBackend> Open(const std::string& deviceName, std::string& reason);
  ~OpenALBackend() override;
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  std::string_view GetName() const override { return "OpenAL"; }
  bool IsSilent() const override { return false; }
  void Play(const std::shared_ptr<const AudioClip>& clip, Vec3 position, bool spatial,
            float volume) override;
  void SetListener(Vec3 position, Vec3 forward, Vec3 up) override;
  void SetMasterVolume(float volume) override;
  void Update() override;
  int GetPlayingCount() const override;

  // The name of the device that was opened.
  const std::string& GetDeviceName() const { return deviceName; }

private:
  OpenALBackend() = default;
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  int TakeVoice();
  // Logs a pending OpenAL error, saying what was being done (and to which clip).
  void CheckError(std::string_view what, std::string_view clipName = {}) const;

  struct Buffer {
    std::shared_ptr<const AudioClip> clip;
    unsigned id = 0;
  };
  struct Voice {
    unsigned source = 0;
    std::uint64_t startedAt = 0;  // play order, for giving up the oldest
    bool busy = false;
  };

  void* device = nullptr;
  void* context = nullptr;
  std::string deviceName;
  std::map<const AudioClip*, Buffer> buffers;
  std::vector<Voice> voices;
  std::uint64_t playCount = 0;
};

}  // namespace Engine
