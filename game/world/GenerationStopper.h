#pragma once
// Sits on the save manager's object for a ChunkPreloadData that writes save records from its
// thread: when that object is disabled or destroyed (scenes unload object by object), it stops
// the generator's thread first, so the thread never calls into a freed save manager.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Qub {

class ChunkPreloadData;

class GenerationStopper : public Engine::Component {
public:
  // Watches generator, which may be destroyed before this component.
  explicit GenerationStopper(ChunkPreloadData* generator) : generator(generator) {}

protected:
  void OnDisable() override;

private:
  Engine::Handle<ChunkPreloadData> generator;
};

}  // namespace Qub
