#pragma once
// The world object of the game scene: the world's seed, mode and streaming settings and the
// world's shared random generator. Registered as a singleton; main thread, except Random, which
// the generation thread alone draws from once the world is initialised.

#include <cstdint>
#include <memory>

#include "engine/math/Random.h"
#include "game/core/Singleton.h"
#include "game/world/WorldMode.h"
#include "kit/Common/BindableValue.h"

namespace Qub {

class QubWorld : public Singleton<QubWorld> {
public:
  // The world's shared generator, seeded with Seed by Initialize (or by ResetRandom); null before.
  static inline std::unique_ptr<Engine::Random> Random;

  // Replaces Random by a new generator seeded with seed. Main thread, while no thread draws.
  static void ResetRandom(int32_t seed) { Random = std::make_unique<Engine::Random>(seed); }

  Lumo::BindableValue<WorldMode> Mode{WorldMode::Survival};
  int32_t Seed = 0;
  int32_t RenderDistance = 5;        // chunks; at least 0
  int32_t MaximumLoadQueueSize = 10; // at least 1
};

}  // namespace Qub
