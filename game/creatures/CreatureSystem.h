#pragma once
// Keeps the creatures round the player: once a frame, after start-up, every kind (CreatureConfig)
// is brought to its numbers on a ring round the player's cell, farther than radius.x and nearer
// than radius.y, out of the camera's sight unless the game manager's creatureCanInSight is on.
// Creatures beyond radius.y, or whose chunk is no longer loaded, are removed. Creatures made with
// Spawn (the console's) belong to no kind: they are removed the same way but never replaced.
// Nothing is saved with the world. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/creatures/CreatureConfig.h"

namespace Engine {
class Random;
}

namespace Qub {

class AIBaseComponent;

class CreatureSystem : public Engine::Component {
public:
  // Spawn points tried against the camera's view before a search gives up.
  static constexpr int kViewTries = 10;

  // Scene data: the ring, and one entry per kind.
  Engine::Int2 radius{16, 48};
  std::vector<CreatureConfig> configs;
  // Whether kinds are spawned; off, they only despawn (for tests and a quiet world).
  bool spawning = true;

  // The creatures' own random generator (the world's belongs to the generation thread), seeded
  // by ResetRandom; made with seed 0 on first use before that. Main thread.
  static Engine::Random& Random();
  static void ResetRandom(std::int32_t seed);

  // A spawn point on the ring round playerPosition, one above a standing place, or at height
  // when one is given (flyers); nothing when the search fails, every try stays in sight, the
  // point falls off the ring, its chunk is not loaded or solid blocks fill its space.
  std::optional<Engine::Vec3> GetRandomPosition(Engine::Int3 playerPosition, Engine::Int2 range,
                                                std::optional<float> height = std::nullopt) const;
  // A random turn about the vertical axis.
  static Engine::Quat GetRandomRotation();

  // Makes a creature of the kind with that creature id at position, outside the kinds' numbers;
  // null when no kind has that id.
  AIBaseComponent* Spawn(std::uint32_t id, Engine::Vec3 position);
  // Every live creature: the kinds' in order, then the spawned ones.
  std::vector<AIBaseComponent*> Creatures() const;
  // Kills every live creature (they drop what they carry); returns how many.
  int KillAll();

protected:
  void Update() override;

private:
  CreatureConfig spawned;
};

}  // namespace Qub
