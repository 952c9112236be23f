#pragma once
// The back end used when no sound device opens (or before one is opened): every call is
// accepted and nothing is heard, so the game runs the same. Main thread.

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SilentBackend final : public AudioBackend {
public:
  std::string_view GetName() const override { return "silent"; }
  bool IsSilent() const override { return true; }
  void Play(const std::shared_ptr<const AudioClip>&, Vec3, bool, float) override {}
  void SetListener(Vec3, Vec3, Vec3) override {}
  void SetMasterVolume(float) override {}
  void Update() override {}
  int GetPlayingCount() const override { return 0; }
};

}  // namespace Engine
