#include "game/core/WaitChunkLoad.h"

#include "engine/tasks/Awaitables.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "kit/Common/Utilities.h"

namespace Qub {

Engine::Task<void> WaitChunkLoad::Process() {
  if (QubWorld::Entity == nullptr) {
    Lumo::Utilities::Error("WaitChunkLoad: the world has no chunk system; no chunks will come");
  }
  // Checked once per frame; a world that never shows enough chunks stays loading.
  auto loaded = Engine::WaitUntil([] {
    const ChunkSystem* chunks = QubWorld::Entity;
    return chunks != nullptr && chunks->GetActiveChunkPositions().size() >= static_cast<size_t>(MinimumChunks);
  });
  co_await loaded;
}

}  // namespace Qub
