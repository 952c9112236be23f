#pragma once
// Start-up step: waits a while of scaled game time (it stops while the time scale is 0).

#include "kit/Produce/Produce.h"

namespace Qub {

struct Delay final : Lumo::Produce::IProcess {
  // A delay of the given seconds, kept in whole milliseconds rounded half to even.
  explicit Delay(float seconds);

  // Waits `time` milliseconds of game time. Main thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "Delay"; }

  int time;  // milliseconds
};

}  // namespace Qub
