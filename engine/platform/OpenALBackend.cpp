/*
 * Plays one-shot sounds on a fixed pool of OpenAL sources. Open builds device, context and
 * sources; Play fetches the clip's buffer, takes a voice and sets it up afresh; Update returns
 * finished voices to the pool. Every call after Open works on the context that Open made current.
 */
#include "engine/platform/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace Engine {

namespace {

constexpr int kVoiceCount = 32;
// Full loudness within 2 blocks, fading to nothing at 32.
constexpr float kReferenceDistance = 2.0f;
constexpr float kMaxDistance = 32.0f;

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

// The engine is left-handed, OpenAL right-handed.
Vec3 ToAl(Vec3 v) { return {v.x, v.y, -v.z}; }

// Clips are taken to be mono or stereo with 8 or 16 bits; there is no branch for other layouts.
ALenum FormatOf(const AudioClip& clip) {
  if (clip.GetChannels() == 2)
    return clip.GetBitsPerSample() == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  return clip.GetBitsPerSample() == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
}

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(const std::string& deviceName,
                                                   std::string& reason) {
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (device == nullptr) {
    reason = deviceName.empty() ? "no default sound device" : "no sound device \"" + deviceName + "\"";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    // The error code is read before the device is closed, as it is asked of that device.
    reason = "the sound device gave no context (ALC error " +
             std::to_string(alcGetError(device)) + ")";
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenALBackend> self(new OpenALBackend());
  // The handles are stored only once both exist, because the destructor releases them without a
  // test.
  self->device = device;
  self->context = context;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  self->deviceName = name != nullptr ? name : deviceName;
  // Between the two distances the loudness falls in a straight line: at 17 blocks it is 1 - (17 -
  // 2) / (32 - 2) = 0.5.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  self->voices.resize(kVoiceCount);
  for (Voice& voice : self->voices) {
    alGenSources(1, &voice.source);
    alSourcef(voice.source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(voice.source, AL_MAX_DISTANCE, kMaxDistance);
  }
  self->CheckError("creating voices");
  return self;
}

// The order matters: a buffer cannot be deleted while a source uses it, the deletions need the
// current context, and the device closes only after its context is gone.
OpenALBackend::~OpenALBackend() {
  for (Voice& voice : voices) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  }
  for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(AsContext(context));
  alcCloseDevice(AsDevice(device));
}

// The entry shares ownership of the clip, so its address, which is the key, cannot pass to another
// clip while the entry exists.
unsigned OpenALBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (const auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.id;
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, FormatOf(*clip), clip->GetData().data(), ALsizei(clip->GetData().size()),
               clip->GetSampleRate());
  CheckError("loading", clip->GetName());
  buffers[clip.get()] = Buffer{clip, id};
  return id;
}

// Update runs first so that finished voices are found free. If none is, the lowest startedAt
// loses: of 7, 5 and 9, the voice with 5.
int OpenALBackend::TakeVoice() {
  Update();
  for (int i = 0; i < int(voices.size()); ++i)
    if (!voices[i].busy) return i;
  const auto oldest = std::min_element(voices.begin(), voices.end(),
                                       [](const Voice& a, const Voice& b) {
                                         return a.startedAt < b.startedAt;
                                       });
  // OpenAL refuses to change the buffer of a playing source, so it must be stopped before Play
  // reuses it.
  alSourceStop(oldest->source);
  return int(oldest - voices.begin());
}

void OpenALBackend::Play(const std::shared_ptr<const AudioClip>& clip, Vec3 position,
                         bool spatial, float volume) {
  const unsigned buffer = BufferFor(clip);
  Voice& voice = voices[TakeVoice()];
  const ALuint source = voice.source;
  // Every property is set on each play, because the voice still carries those of its last sound.
  alSourcei(source, AL_BUFFER, ALint(buffer));
  alSourcef(source, AL_GAIN, volume);
  // A 2D sound rides with the listener, so it sounds the same wherever the camera is.
  alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
  // OpenAL gives a direction to mono buffers only; a stereo clip gets none even when spatial is
  // true.
  const Vec3 at = spatial ? ToAl(position) : Vec3(0);
  alSource3f(source, AL_POSITION, at.x, at.y, at.z);
  alSourcef(source, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
  alSourcePlay(source);
  voice.busy = true;
  voice.startedAt = ++playCount;
  CheckError("playing", clip->GetName());
}

void OpenALBackend::SetListener(Vec3 position, Vec3 forward, Vec3 up) {
  const Vec3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
  // OpenAL expects the forward vector first, then up.
  const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
  CheckError("placing the listener");
}

void OpenALBackend::SetMasterVolume(float volume) {
  alListenerf(AL_GAIN, volume);
  CheckError("setting the master volume");
}

// A finished sound keeps its voice marked busy until this runs; setting buffer 0 detaches the
// clip's buffer from the source.
void OpenALBackend::Update() {
  for (Voice& voice : voices) {
    if (!voice.busy) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      voice.busy = false;
      alSourcei(voice.source, AL_BUFFER, 0);
    }
  }
}

// Asks OpenAL rather than the busy flags, so sounds that ended since the last Update are not
// counted.
int OpenALBackend::GetPlayingCount() const {
  return int(std::count_if(voices.begin(), voices.end(), [](const Voice& v) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }));
}

// Reading the error also clears it. OpenAL keeps the first one until then, so it may stem from an
// earlier call that was not checked, such as those in Update.
void OpenALBackend::CheckError(std::string_view what, std::string_view clipName) const {
  const ALenum error = alGetError();
  if (error == AL_NO_ERROR) return;
  std::string line = "Audio: OpenAL error " + std::to_string(error) + " while " + std::string(what);
  if (!clipName.empty()) line += " clip \"" + std::string(clipName) + "\"";
  Log::Error(line);
}

}  // namespace Engine
