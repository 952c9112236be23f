#pragma once
// Start-up step: puts the player on the nearest free cell.

#include "kit/Produce/Produce.h"

namespace Qub {

struct ReCalculatePlayerPosition final : Lumo::Produce::IProcess {
  // Puts the player on the nearest free cell. Main thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "ReCalculatePlayerPosition"; }
};

}  // namespace Qub
