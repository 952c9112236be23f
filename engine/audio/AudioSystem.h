#pragma once
// The game's sound: clips by name (the asset system registers them), one-shots at a world
// position, 2D sounds for the UI, the listener that follows the main camera, and the master
// volume. Until Start opens a device, and whenever none can be opened, a silent back end takes
// the calls, so the game runs the same with or without sound. Main thread only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace Engine {

class AudioSystem {
public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The process-wide sound; the application starts it and shuts it down before exit.
  static AudioSystem& Main();

  // Opens the named sound device (the default one for an empty name). When it cannot be
  // opened, one warning is logged and the silent back end plays on. A running device is
  // closed first.
  void Start(const std::string& deviceName = {});
  // Stops every sound and closes the device; the silent back end takes over.
  void Shutdown();
  bool IsSilent() const { return backend->IsSilent(); }
  std::string_view GetBackendName() const { return backend->GetName(); }

  // Makes a clip playable by its name; a clip of the same name is replaced.
  void RegisterClip(std::shared_ptr<AudioClip> clip);
  // The clip registered under the name; nullptr when none. Shared with the registry.
  std::shared_ptr<AudioClip> FindClip(std::string_view name) const;
  // Every registered clip whose name starts with the prefix, in name order ("dig" finds "dig1"
  // and "dig2", not "big_dig"), for picking one of a family at random. Shared with the registry.
  std::vector<std::shared_ptr<AudioClip>> FindClipsStartingWith(std::string_view prefix) const;

  // Plays the clip once at a world position (a stereo clip is played as its mono mix). An
  // unknown name is logged once and skipped.
  void PlayOneShot(std::string_view clipName, Vec3 position, float volume = 1);
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, Vec3 position, float volume = 1);
  // Plays the clip once as it is, wherever the listener stands (UI sounds).
  void Play2D(std::string_view clipName, float volume = 1);
  void Play2D(const std::shared_ptr<AudioClip>& clip, float volume = 1);

  // Where the ears are: the camera's position and rotation (forward +Z, up +Y), each frame.
  void SetListener(Vec3 position, Quat rotation);
  // The gain of every sound, clamped to 0..1.
  void SetMasterVolume(float volume);
  float GetMasterVolume() const { return masterVolume; }

  // Frees the voices of sounds that ended; once per frame.
  void Update();
  // Sounds playing now (always 0 when silent).
  int GetPlayingCount() const { return backend->GetPlayingCount(); }

private:
  std::shared_ptr<AudioClip> FindOrWarn(std::string_view name);
  std::shared_ptr<const AudioClip> MonoOf(const std::shared_ptr<AudioClip>& clip);
  void UseBackend(std::unique_ptr<AudioBackend> next);

  std::unique_ptr<AudioBackend> backend;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  struct MonoMix {
    std::shared_ptr<const AudioClip> source;  // held so its address is never reused
    std::shared_ptr<const AudioClip> mono;
  };
  std::map<const AudioClip*, MonoMix> monoClips;
  std::set<std::string, std::less<>> missingWarned;
  float masterVolume = 1;
  Vec3 listenerPosition{0};
  Quat listenerRotation{1, 0, 0, 0};
};

}  // namespace Engine
