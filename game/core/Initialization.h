#pragma once
// Brings the game scene up: at Start it runs the start-up pipeline (tables and save, managers,
// voxel models, first chunks, player placement, one second of settling) and raises
// InitCompleted when the pipeline reports progress 1. Most per-frame work of the game waits
// for that flag. Main thread, except that any thread may read InitCompleted.

#include <atomic>
#include <memory>

#include "engine/core/Component.h"
#include "kit/Produce/Produce.h"

namespace Qub {

class Initialization : public Engine::Component {
public:
  // True once start-up has finished in the loaded game scene; false again when it unloads.
  static bool InitCompleted() { return initCompleted.load(std::memory_order_acquire); }

protected:
  // Hides the pointer cursor and sets the frame-rate target to 60.
  void Awake() override;
  // Builds and runs the pipeline.
  void Start() override;
  // Shows the cursor again and lowers InitCompleted, so the next load starts over.
  void OnDestroy() override;

private:
  void OnProduceRun(float progress);

  static inline std::atomic<bool> initCompleted{false};
  std::unique_ptr<Lumo::Produce> produce;
};

}  // namespace Qub
