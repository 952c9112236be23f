#pragma once
// Start-up step: prepares the voxel-model meshes of the items.

#include "kit/Produce/Produce.h"

namespace Qub {

struct InitForVoxel final : Lumo::Produce::IProcess {
  // Builds the voxel models of the item icons (one item per frame) and finishes when they are
  // ready. Main thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "InitForVoxel"; }
};

}  // namespace Qub
