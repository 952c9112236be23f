#pragma once
// The forced-interstitial countdown of the main menu's absence: while enabled it counts down
// from forceAdsCd; in the last five seconds an overlay shows a radial fill and the seconds left,
// and at zero it asks for an interstitial. The timer restarts only through StartCountDown or a
// passed interstitial gate (AdsLogic::InterstitialAdsCdReset), so while the gate refuses the
// request repeats every frame. The countdown state is process-wide and the ads manager ticks
// it; the component (one, under the ads manager) owns the overlay. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Qub {

class ForceInterstitialHelper : public Engine::Component {
public:
  // Builds the helper with its overlay (hidden) on parent, a canvas that owns it.
  static ForceInterstitialHelper* Create(Engine::GameObject* parent);

  // Starts the countdown at the setting's forceAdsCd.
  static void StartCountDown();
  // Stops it and hides the overlay.
  static void StopCountDown();
  // Puts the timer at seconds (the countdown runs only while enabled).
  static void RestartTimer(float seconds) { _timer = seconds; }
  static float Timer() { return _timer; }
  static bool Enabled() { return _enabled; }

  // The countdown step of one frame of deltaTime seconds; the overlay of the live helper (if
  // any) follows it.
  static void Tick(float deltaTime);

  Engine::Handle<Engine::GameObject> overlay;
  Engine::Handle<Engine::Image> fill;
  Engine::Handle<Engine::Text> text;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void ShowOverlay(bool show, float timer);

  static inline float _timer = 0;
  static inline bool _enabled = false;
  static inline ForceInterstitialHelper* live = nullptr;
};

}  // namespace Qub
