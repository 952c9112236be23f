#pragma once
// The full-screen "ad" of the test SDK and of the simulated network: a dark screen with a hint,
// a countdown of the ad's seconds, a close button and, for rewarded ads, a reward button.
// The close button's only action is to destroy the screen (which tells onClosed). Counts in
// unscaled time, since an ad may show while the game's time stands still. Main thread.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Button;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class TestFullScreen : public Engine::Component {
public:
  // Builds the screen over parent (a canvas), which owns it. rewardButton adds the reward
  // button (not bound yet); seconds is the countdown's start.
  static TestFullScreen* Create(Engine::Transform* parent, std::string hintText, bool rewardButton, float seconds);

  Engine::Handle<Engine::Text> hint;
  Engine::Handle<Engine::Text> countdown;
  Engine::Handle<Engine::Button> reward;  // empty without a reward button
  Engine::Handle<Engine::Button> close;
  float secondsLeft = 0;
  // Runs once when the screen goes (closed by the player or destroyed by its owner).
  std::function<void()> onClosed;

  void Close();

protected:
  void Update() override;
  void OnDestroy() override;

private:
  void ShowCountdown();
};

}  // namespace Qub
