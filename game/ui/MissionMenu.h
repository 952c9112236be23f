#pragma once
// The missions screen of the game scene, opened from the pause menu: goals that lead through
// the game's first steps, from the first logs to a diamond. Each row says what to have, how
// many of it the hotbar and bag hold now out of how many it asks, and turns green once they
// hold enough. Closed by its button, Escape or the gamepad's east button. Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/MenuBase.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class MissionMenu : public MenuBase {
public:
  struct Mission {
    const char* text;
    std::uint32_t id;  // the item to hold
    int count;         // how many of it
  };
  // What a mission stands at: how many the bag holds (up to the count asked).
  struct Progress {
    const Mission* mission = nullptr;
    int have = 0;
    bool done() const { return have >= mission->count; }
  };

  // The missions in the order they are played.
  static std::span<const Mission> Missions();
  // Every mission's progress by what the bag holds now; all at 0 without a bag.
  static std::vector<Progress> Read();

  static MissionMenu* Create(Engine::Transform* parent);

protected:
  void OnShow() override;

private:
  // Per mission: its text and its count.
  std::vector<std::pair<Engine::Handle<Engine::Text>, Engine::Handle<Engine::Text>>> rows;
};

}  // namespace Qub
