/*
 * Routes every sound call to a single back end, which is swapped between a silent one and an
 * OpenAL one. Volume and listener are remembered here so that a swap can hand them on. Playing by
 * name looks the clip up and then joins the path for playing a clip directly; positioned sounds
 * also pass through a cache of mono mixes.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "engine/audio/SilentBackend.h"
#include "engine/log/LogTag.h"
#include "engine/platform/OpenALBackend.h"

namespace {

constexpr Engine::LogTag AudioLog("Audio", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

// Starts silent so that backend is set from the beginning and calls need no null test.
AudioSystem::AudioSystem() : backend(std::make_unique<SilentBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Main() {
  static AudioSystem instance;
  return instance;
}

void AudioSystem::Start(const std::string& deviceName) {
  // Closes a running device before the new one is tried, so a failed open leaves the silent back
  // end in place.
  Shutdown();
  std::string reason;
  auto openal = OpenALBackend::Open(deviceName, reason);
  if (!openal) {
    AudioLog.Warn(reason + "; the game plays on without sound");
    return;
  }
  AudioLog.Info("playing through " + openal->GetDeviceName());
  UseBackend(std::move(openal));
}

void AudioSystem::Shutdown() {
  if (!backend->IsSilent()) UseBackend(std::make_unique<SilentBackend>());
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> next) {
  // The old back end closes its device before the new one opens its own voices.
  backend.reset();
  backend = std::move(next);
  // A new back end has not seen earlier settings, so the remembered volume and listener are sent
  // again.
  backend->SetMasterVolume(masterVolume);
  SetListener(listenerPosition, listenerRotation);
}

void AudioSystem::RegisterClip(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  // Clears the record of a missing name, now that the name can be found.
  missingWarned.erase(clip->GetName());
  const std::string name = clip->GetName();
  clips[name] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioSystem::FindClip(std::string_view name) const {
  const auto it = clips.find(name);
  return it != clips.end() ? it->second : nullptr;
}

std::vector<std::shared_ptr<AudioClip>> AudioSystem::FindClipsStartingWith(
    std::string_view prefix) const {
  std::vector<std::shared_ptr<AudioClip>> found;
  // Names sharing a prefix sit together in the sorted map, so the walk starts at the first
  // candidate and stops at the first mismatch. An empty prefix returns every clip.
  for (auto it = clips.lower_bound(prefix); it != clips.end() && it->first.starts_with(prefix);
       ++it)
    found.push_back(it->second);
  return found;
}

std::shared_ptr<AudioClip> AudioSystem::FindOrWarn(std::string_view name) {
  auto clip = FindClip(name);
  // The insertion succeeds only the first time, which limits the warning to one per name.
  if (!clip && missingWarned.emplace(name).second)
    AudioLog.Warn("no clip named \"" + std::string(name) + "\"");
  return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::MonoOf(const std::shared_ptr<AudioClip>& clip) {
  if (clip->GetChannels() == 1) return clip;
  // The lookup creates an empty entry for a new stereo clip, filled on the next line; later plays
  // reuse the mix. The key is the clip's address, so a replacement under the same name gets its
  // own mix.
  MonoMix& mix = monoClips[clip.get()];
  if (!mix.mono) mix = {clip, clip->ToMono()};
  return mix.mono;
}

void AudioSystem::PlayOneShot(std::string_view clipName, Vec3 position, float volume) {
  if (auto clip = FindOrWarn(clipName)) PlayOneShot(clip, position, volume);
}

void AudioSystem::PlayOneShot(const std::shared_ptr<AudioClip>& clip, Vec3 position,
                              float volume) {
  if (!clip) return;
  // Negative volumes become 0; there is no upper limit here.
  backend->Play(MonoOf(clip), position, true, std::max(volume, 0.0f));
}

void AudioSystem::Play2D(std::string_view clipName, float volume) {
  if (auto clip = FindOrWarn(clipName)) Play2D(clip, volume);
}

void AudioSystem::Play2D(const std::shared_ptr<AudioClip>& clip, float volume) {
  if (!clip) return;
  backend->Play(clip, Vec3(0), false, std::max(volume, 0.0f));
}

void AudioSystem::SetListener(Vec3 position, Quat rotation) {
  listenerPosition = position;
  listenerRotation = rotation;
  backend->SetListener(position, rotation * Vec3(0, 0, 1), rotation * Vec3(0, 1, 0));
}

void AudioSystem::SetMasterVolume(float volume) {
  // The clamped value is what is stored: 1.5 is kept, and later reported, as 1.
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  backend->SetMasterVolume(masterVolume);
}

void AudioSystem::Update() { backend->Update(); }

}  // namespace Engine
