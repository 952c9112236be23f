#pragma once
// Loads another scene when it starts: the boot scene's hand-over to the menu, and the menu's
// jump into a world named on the command line. Main thread.

#include "engine/core/Component.h"

#include <functional>

namespace Qub {

class SceneLoader : public Engine::Component {
public:
  // choose() runs at Start and returns the build index to load, or -1 to stay.
  explicit SceneLoader(std::function<int()> choose) : decide(std::move(choose)) {}

protected:
  void Start() override;

private:
  std::function<int()> decide;
};

}  // namespace Qub
