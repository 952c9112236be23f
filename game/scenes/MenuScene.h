#pragma once
// What the menu scene holds: the landscape and its turning camera behind a canvas with the
// main menu (shown first), the world list, the world editor, the trash and the settings, and
// the keyboard and gamepad navigator. Entering the menu ends the choice of a world
// (WorldSaveInfo::file), which a revive keeps while the game scene reloads. Main thread.

namespace Engine {
class Scene;
}

namespace Qub {

class MenuScene {
public:
  static void Build(Engine::Scene& scene);
};

}  // namespace Qub
