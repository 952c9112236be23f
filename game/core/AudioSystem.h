#pragma once
// Game sounds by name: a name stands for the family of clips whose names start with it
// ("Stone" for "Stone_1" and "Stone_2"), one of which is picked at random each time. A family
// is read from the asset bundles on first use and registered with the engine's mixer.
// Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class AudioClip;
}

namespace Qub {

class AudioSystem {
public:
  // Family members are numbered from 1: {0} is the name, {1} the number.
  static constexpr std::string_view ClipAddress = "Assets/Res/MainBundle/Audio/{0}_{1}.wav";

  // A uniformly chosen clip of the family; null for an empty name or a family without clips.
  static std::shared_ptr<Engine::AudioClip> GetClip(std::string_view name);
  // Plays a clip of the family once at a world position; nothing when it has none.
  static void Play(std::string_view name, Engine::Vec3 position);
};

}  // namespace Qub
