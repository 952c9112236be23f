#pragma once
// A HUD bar for a ranged value (health, hunger, oxygen, armour): UpdateProgress has the shape of
// a ranged value's listener (value, maximum) and slides the fill there over 0.2 s. A bar may
// hide itself while full (oxygen) or while empty (armour), or both. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class Image;
}

namespace Qub {

class ProgressBarElement : public Engine::Component {
public:
  static constexpr float kSlideSeconds = 0.2f;

  // The fill image; owned by the bar's object tree.
  Engine::Handle<Engine::Image> full;
  bool fullHideSelf = false;
  bool emptyHideSelf = false;

  void UpdateProgress(int cur, int total);

private:
  Engine::TweenHandle slide;
};

}  // namespace Qub
