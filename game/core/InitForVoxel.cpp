/*
 * Holds the start-up pipeline until the item icons' voxel models are built.
 */
#include "game/core/InitForVoxel.h"

#include <utility>

#include "game/blocks/BlockMeshData.h"

namespace Qub {

Engine::Task<void> InitForVoxel::Process() {
  auto models = BlockMeshData::InitializeForVoxelModels();
  co_await std::move(models);
}

}  // namespace Qub
