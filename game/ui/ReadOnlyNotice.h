#pragma once
// Says on screen that the world being played cannot be saved (its file or folder cannot be
// written), and offers to play on without saving or to go back to the menu. Shown once, when
// the UI starts, for a world opened read-only. Main thread only.

#include "engine/core/Handle.h"
#include "game/ui/MenuBase.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class ReadOnlyNotice : public MenuBase {
public:
  static ReadOnlyNotice* Create(Engine::Transform* parent);

  void Initialize() override;

private:
  Engine::Handle<Engine::Text> reason;
};

}  // namespace Qub
