#include "game/core/InitForVoxel.h"

#include "engine/log/Log.h"

namespace Qub {

Engine::Task<void> InitForVoxel::Process() {
  Engine::Log::Debug("InitForVoxel: no voxel models to prepare yet");
  co_return;
}

}  // namespace Qub
