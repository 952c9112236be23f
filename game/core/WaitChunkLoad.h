#pragma once
// Start-up step: waits until the chunk system holds the first chunks round the player.

#include "kit/Produce/Produce.h"

namespace Qub {

struct WaitChunkLoad final : Lumo::Produce::IProcess {
  // Chunks shown before the player is placed.
  static constexpr int MinimumChunks = 30;

  // Waits, checking once per frame, until the chunk system shows at least MinimumChunks
  // chunks. Main thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "WaitChunkLoad"; }
};

}  // namespace Qub
