#pragma once
// The screen shown when the player sleeps in a bed at night: the screen darkens over two
// seconds (on unscaled time, so also while the game is paused) and the world then wakes to the
// next morning, unless the "Wake up" button is pressed first, which keeps the night. Main
// thread only.

#include "engine/core/Handle.h"
#include "game/ui/MenuBase.h"

namespace Engine {
class Button;
class Image;
class Transform;
}  // namespace Engine

namespace Qub {

class WakeUpUI : public MenuBase {
public:
  static constexpr float kFadeSeconds = 2;
  static constexpr float kRestAlpha = 0.4f;

  Engine::Handle<Engine::Button> wakeUpBtn;
  Engine::Handle<Engine::Image> bgColor;

  static WakeUpUI* Create(Engine::Transform* parent);

  // Hides the screen, then the world goes on to the next morning.
  void ToNextDay();
  // Hides the screen and stops the fade: the night is not skipped.
  void WakeUp();

protected:
  void Update() override;
  void OnShow() override;
  void OnHide() override;

private:
  // Seconds of the fade so far; negative while no fade runs.
  float fading = -1;
};

}  // namespace Qub
