#pragma once
// Start-up step: waits until the chunk system shows the first chunks round the player.

#include "kit/Produce/Produce.h"

namespace Qub {

struct WaitChunkLoad final : Lumo::Produce::IProcess {
  // Chunks shown before the player is placed, where the render distance shows that many.
  static constexpr int MinimumChunks = 30;

  // Waits, checking once per frame, until the chunk system plans and shows MinimumChunks chunks
  // (or all that its plan round the player can show, when that is fewer); after
  // StartupWait's limit it logs how far it got and ends. Main thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "WaitChunkLoad"; }
};

}  // namespace Qub
