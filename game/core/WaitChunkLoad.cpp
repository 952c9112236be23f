/*
 * Holds start-up until enough chunks are shown, polling the world's chunk system through
 * StartupWait; a missing system or a timeout is logged and the step still ends normally.
 */
#include "game/core/WaitChunkLoad.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/StartupWait.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto WaitChunkLoadLog = Lumo::GameLog("WaitChunkLoad", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

Engine::Task<void> WaitChunkLoad::Process() {
  if (QubWorld::Entity == nullptr) {
    WaitChunkLoadLog.Error("the world has no chunk system; no chunks will come");
    co_return;
  }
  int shown = 0, target = MinimumChunks;
  const bool loaded = co_await StartupWait::Until([&] {
    // Read afresh on each check and tolerated as null, so no pointer is kept across frames.
    ChunkSystem* chunks = QubWorld::Entity;
    if (chunks == nullptr || !chunks->IsPlanning()) return false;
    shown = static_cast<int>(chunks->GetActiveChunkPositions().size());
    // If only 12 chunks can be shown the target is 12; with 200 it stays 30.
    target = std::min(MinimumChunks, chunks->ShowableChunks());
    return shown >= target;
  });
  if (!loaded)
    WaitChunkLoadLog.Error(
        fmt::format("{} of {} chunks shown after {} s (generation or streaming is stuck); going on",
                    shown, target, StartupWait::Limit.count()));
}

}  // namespace Qub
