#pragma once
// Registers the components block models name ("BoxEntity", "DoorEntity", "TorchEntity",
// "EmptyEntity", "ChristmasTreeEntity", "SmelterEntity", and "BlockEntity" of the dropped item)
// with the model loader, so a model naming another is refused. Main thread; runs once, before the first model loads.

namespace Qub {

class BlockModelComponents {
public:
  static void Register();
};

}  // namespace Qub
