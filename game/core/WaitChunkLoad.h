#pragma once
// Start-up step: waits until the chunk system holds the first chunks round the player.

#include "kit/Produce/Produce.h"

namespace Qub {

struct WaitChunkLoad final : Lumo::Produce::IProcess {
  // Waits until the chunk system holds the first chunks round the player. Main thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "WaitChunkLoad"; }
};

}  // namespace Qub
