#pragma once
// Start-up step: the managers' Initialize, one per frame, in a fixed order.

#include "kit/Produce/Produce.h"

namespace Qub {

struct InitSystem final : Lumo::Produce::IProcess {
  // Initializes the game manager and the world, each followed by one frame (the bag and the UI
  // join when they exist). Main thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "InitSystem"; }
};

}  // namespace Qub
