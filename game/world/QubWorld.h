#pragma once
// The world object of the game scene: the world's seed, mode and streaming settings, the
// world's shared random generator, and the world systems among its children: the chunk system,
// the generator it displays (ChunkPreloadData) and the environment. Registered as a singleton;
// main thread, except Random, which the generation thread alone draws from once the world is
// initialised.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/math/Random.h"
#include "game/core/Singleton.h"
#include "game/world/WorldMode.h"
#include "kit/Common/BindableValue.h"

namespace Qub {

class ChunkSystem;
class CreatureSystem;
class EnvironmentSystem;

class QubWorld : public Singleton<QubWorld> {
public:
  // The chunk system, the environment and the creatures among the registered world object's children; null
  // before Initialize and after the world object is gone. Owned by their scene objects.
  static inline ChunkSystem* Entity = nullptr;
  static inline EnvironmentSystem* Environment = nullptr;
  static inline CreatureSystem* Creature = nullptr;

  // The world's shared generator, seeded with Seed by Initialize (or by ResetRandom); null before.
  static inline std::unique_ptr<Engine::Random> Random;

  // Replaces Random by a new generator seeded with seed. Main thread, while no thread draws.
  static void ResetRandom(int32_t seed) { Random = std::make_unique<Engine::Random>(seed); }

  Lumo::BindableValue<WorldMode> Mode{WorldMode::Survival};
  int32_t Seed = 0;
  int32_t RenderDistance = 5;        // chunks; at least 0
  int32_t MaximumLoadQueueSize = 10; // at least 1

  // Brings the world up, in this order: the seed from the loaded save, the world systems among
  // the children, the noise offset reset (derived from Seed at first use), the light colour
  // table for the shaders, Random seeded with Seed, the chunk
  // system with its generator (both go on over later frames and threads), then the
  // environment's first day, whose light changes rebuild the chunks, and the creatures' random
  // generator seeded with Seed. Called by the start-up
  // pipeline. Main thread.
  void Initialize() override;

  // The main camera's position rounded to its cell (halves to even); (0, 0, 0) without a main
  // camera. Main thread.
  static Engine::Int3 GetPlayerPosition();

protected:
  // Forgets the world systems when the registered world object goes.
  void OnDestroy() override;
};

}  // namespace Qub
