/*
 * Turns a sound name into a random clip of its family, loading the family from the bundles the
 * first time and asking the engine's mixer for matches on each call.
 */
#include "game/core/AudioSystem.h"

#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Common/KitRandom.h"

namespace Qub {
namespace {

// Registers the family's clips from the bundles, once per name.
void LoadFamily(std::string_view name) {
  static std::set<std::string, std::less<>> tried;
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  // Without an asset system the name is not marked as tried, so a later call can still load it.
  if (assets == nullptr || tried.contains(name)) return;
  tried.emplace(name);
  for (int number = 1;; ++number) {
    const auto clips = assets->LoadAll<Engine::AudioClip>(fmt::format(AudioSystem::ClipAddress, name, number));
    // The first missing number ends the family: with clips 1, 2 and 4, the fourth is not loaded.
    if (clips.empty()) break;
    for (const auto& clip : clips) Engine::AudioSystem::Main().RegisterClip(clip);
  }
}

}  // namespace

std::shared_ptr<Engine::AudioClip> AudioSystem::GetClip(std::string_view name) {
  if (name.empty()) return nullptr;
  LoadFamily(name);
  const auto family = Engine::AudioSystem::Main().FindClipsStartingWith(name);
  if (family.empty()) return nullptr;
  return family[static_cast<size_t>(Lumo::KitRandom::Range(0, static_cast<int>(family.size())))];
}

void AudioSystem::Play(std::string_view name, Engine::Vec3 position) {
  if (auto clip = GetClip(name)) Engine::AudioSystem::Main().PlayOneShot(clip, position);
}

}  // namespace Qub
