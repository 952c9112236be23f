/*
 * Stops the watched generator on disable, unless it is already gone.
 */
#include "game/world/GenerationStopper.h"

#include "game/world/ChunkPreloadData.h"

namespace Qub {

void GenerationStopper::OnDisable() {
  if (ChunkPreloadData* target = generator.Get()) target->StopGeneration();
}

}  // namespace Qub
