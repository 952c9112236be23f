#pragma once
// One kind of creature the creature system keeps round the player: what to spawn, when it may
// live, and its population. OnUpdate runs once a frame (see CreatureSystem) and does one of:
// rest, clear the kind when its time of day is over, remove creatures beyond the radius or on
// unloaded chunks, or, when the population fell short of the last target, a spawn pass that
// draws a new target from the creature table's Spawn pair. A pass that spawns nothing counts as
// fruitless; from the fifth such pass on, each one sends the kind to rest for kRestTime seconds.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/world/Weather.h"

namespace Qub {

class AIBaseComponent;

class CreatureConfig {
public:
  // Seconds a kind rests after too many fruitless passes.
  static constexpr float kRestTime = 60;
  // Fruitless passes that are forgiven before resting starts.
  static constexpr int kForgivenPasses = 3;

  // Scene data: the creature to copy (its row in the creature table), whether it flies, and
  // the Weather flags it lives under (0: always).
  Engine::Template creatureTemplate;
  std::uint32_t creatureID = 0;
  bool isFlying = false;
  std::int32_t condition = 0;

  // Run-time state.
  bool isCreating = false;
  std::vector<Engine::Handle<AIBaseComponent>> exists;
  std::int32_t lastExistCount = 0;
  std::int32_t loopTime = 0;
  float sleep = 0;

  using GetPosition = std::function<std::optional<Engine::Vec3>()>;
  using GetRotation = std::function<Engine::Quat()>;

  // The frame's step (see the file comment). weather is the environment's phase now;
  // getPosition gives a spawn point (already at the flying height for flyers) or nothing.
  void OnUpdate(float radius, Engine::Vec3 playerPosition, Weather weather, const GetPosition& getPosition,
                const GetRotation& getRotation);
  // Every creature of the kind vanishes in a puff; the rest of the state stays.
  void Clear();
  // Removes the creatures farther than radius from playerPosition or on a chunk that is not
  // loaded, and forgets those gone or dead.
  void Despawn(float radius, Engine::Vec3 playerPosition);
  // Makes one creature at position and counts it among the kind's; null when the template fails.
  AIBaseComponent* Add(Engine::Vec3 position, Engine::Quat rotation);
  // The live creatures of the kind.
  std::vector<AIBaseComponent*> Live() const;
};

}  // namespace Qub
