#pragma once
// The split bar: how many items of the chosen stack the next tap moves, as "count/of" over a
// fill. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class SplitProgressBarElement : public Engine::Component {
public:
  Engine::Handle<Engine::Image> bar;
  Engine::Handle<Engine::Text> counter;

  // A hidden bar under parent (which owns it).
  static SplitProgressBarElement* Create(Engine::Transform* parent);

  // Shows the bar centred at position (parent units).
  void Show(Engine::Vec2 position);
  void Hide();
  // "cur/total", filled cur / total.
  void UpdateBar(int cur, int total);
  bool IsShown() const;
};

}  // namespace Qub
