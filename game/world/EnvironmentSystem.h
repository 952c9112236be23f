#pragma once
// The day-night cycle of the world: a day at sky light 15, a dusk that takes the light down to
// 0, a night at 0 and a dawn back up to 15. The cycle advances in physics steps once start-up
// has completed. Each light change reaches the shader global "GlobalLight", the sky material's
// "_BlendCubemaps" (1 day, 0 night), the fog colour, and the chunks, which are rebuilt so that
// their light grids take the new sky level.
//
// Threads: everything runs on the main thread, except that GlobalLightLevel is a static atomic
// byte the mesh workers read at the start of a light pass without touching the scene object.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/world/Weather.h"

namespace Engine {
class Material;
}

namespace Qub {

class EnvironmentSystem : public Engine::Component {
public:
  // Scene settings of the game scene, kept here in one place.
  static constexpr float DayLength = 600;        // seconds of a day and of a night
  static constexpr float TransitionLength = 30;  // seconds of a dusk or a dawn
  static constexpr float FogHue = 0.5611f;
  static constexpr float FogSaturation = 1;
  // The fog hides everything from a chunk short of the streaming radius on: the ring keeps
  // chunks by their minimum corner, so its edge comes up to a chunk closer than the radius. It
  // starts at this share of that end and eases in, so the near and middle ground stay clear and
  // land shows to the edge, thinning into haze. Small rings end it at half their radius at the
  // least.
  static constexpr float FogStartShare = 0.75f, FogShortestEndShare = 0.5f;
  // The day sky over the fog: its horizon is the fog colour, its zenith a deeper blue of the
  // same family (a little further round the hue, this much of the fog's value).
  static constexpr float ZenithHueShift = 0.03f, ZenithValueShare = 0.62f;
  static constexpr uint8_t MaxLightLevel = 15;

  static constexpr std::string_view BlendHash = "_BlendCubemaps";
  static constexpr std::string_view GlobalLight = "GlobalLight";

  // The phases of the cycle as the console names them.
  enum class Phase { Day, Dusk, Night, Dawn };

  // The current sky light 0..15. Any thread may read; the main thread writes.
  static inline std::atomic<uint8_t> GlobalLightLevel{MaxLightLevel};

  // isStarted tells when the cycle may advance: start-up completed by default (tests pass
  // their own). Made by GameObject::AddComponent.
  explicit EnvironmentSystem(std::function<bool()> isStarted = {});

  // Remembers the scene's sky material, turns the fog on over the world's streaming radius and
  // starts a day (SetNextDay). Main thread.
  void Initialize();
  // Starts a full day at once: light 15, Day, sky blend 1; then the world-light update. Also
  // what waking up from sleep does. Main thread.
  void SetNextDay();
  // One transition step of dusk or dawn from changingCountTime; ends the transition when the
  // light reaches 0 or 15. Main thread (the physics step calls it).
  void TransitionStep();
  // Puts the cycle at the start of the phase (light, weather, sky and fog to match) and
  // restarts the rebuild of all chunks. Main thread (the `time` command).
  void JumpTo(Phase phase);
  // The phase the cycle is in now. Main thread.
  Phase CurrentPhase() const;

  // Where the fog starts and where it hides everything, in blocks across the ground from the
  // camera, for a streaming radius of renderDistance chunks (at least 1). Any thread.
  static std::pair<float, float> FogRange(int renderDistance);
  // The fog colour of a light level: hue FogHue, saturation FogSaturation, value level / 15.
  static Engine::Color FogColor(uint8_t level);
  // The day sky's zenith over the fog of a light level. Any thread.
  static Engine::Color ZenithColor(uint8_t level);
  // "day", "dusk", "night" or "dawn".
  static std::string_view PhaseName(Phase phase);

  // Receives the chunk rebuild requests: restart true rebuilds all chunks from the start, false
  // starts a rebuild unless one is running. Set by the world object; empty drops them.
  void SetChunkRebuild(std::function<void(bool restart)> rebuild) { updateAllChunks = std::move(rebuild); }

  Qub::Weather Weather = Qub::Weather::None;
  float changeTime = DayLength;           // length of a day and of a night
  float countTime = 0;                    // time left in the current day or night
  float changingTime = TransitionLength;  // length of a dusk or a dawn
  float changingCountTime = 0;            // time spent in the running transition
  // The scene's sky material (shared with the renderer's settings); set by Initialize.
  std::shared_ptr<Engine::Material> material;

protected:
  // Becomes the environment the `time` command drives.
  void Awake() override;
  // The physics-step cycle, once started.
  void FixedUpdate() override;
  // Gives the water shader its clock.
  void Update() override;

private:
  void SetLight(uint8_t level, float blend);
  // The fog colour and the sky's day colours for the current light level.
  void ShowSkyAndFog();
  void UpdateWorldLight();
  void UpdateAllChunks(bool restart);

  std::function<bool()> isStarted;
  std::function<void(bool)> updateAllChunks;
};

}  // namespace Qub
