#pragma once
// What plays the sounds: OpenAL on a machine with a sound device, silence otherwise. The audio
// system owns one and is its only caller, on the main thread. Positions are world units in the
// engine's left-handed frame (+X right, +Y up, +Z forward).

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace Engine {

class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  // A short name for the log ("OpenAL", "silent").
  virtual std::string_view GetName() const = 0;
  // True when nothing is heard whatever is played.
  virtual bool IsSilent() const = 0;

  // Plays the clip once: at the position when spatial (the clip is mono then), as it is
  // otherwise. The back end keeps the clip alive while it needs it.
  virtual void Play(const std::shared_ptr<const AudioClip>& clip, Vec3 position, bool spatial,
                    float volume) = 0;
  virtual void SetListener(Vec3 position, Vec3 forward, Vec3 up) = 0;
  // Gain of everything, 0..1.
  virtual void SetMasterVolume(float volume) = 0;
  // Frees the voices whose sound has ended; once per frame.
  virtual void Update() = 0;
  // Sounds still playing.
  virtual int GetPlayingCount() const = 0;
};

}  // namespace Engine
