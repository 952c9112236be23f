#pragma once
// Start-up step: loads the tables and the world save and registers the structures.

#include "kit/Produce/Produce.h"

namespace Qub {

struct InitTable final : Lumo::Produce::IProcess {
  // Loads the tables and the world save and registers the structures. Main thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "InitTable"; }
};

}  // namespace Qub
