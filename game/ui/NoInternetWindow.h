#pragma once
// The notice shown along the top of the screen while the device has no network
// (Engine::NetworkReachability), in the main menu and over the world. It never stands in the
// way: pointers pass through it, it takes no focus and play goes on under it. The log hears
// "Error. Check internet connection!" when the network goes and one line when it is back, once
// for the process (not every frame, nor again in the next scene). Main thread only.

#include "game/ui/UIBase.h"

namespace Engine {
class Transform;
}

namespace Qub {

class NoInternetWindow : public UIBase {
public:
  static constexpr const char* kNoticeText = "No internet connection";

  // Builds the notice, hidden, under parent (a canvas), which owns it.
  static NoInternetWindow* Create(Engine::Transform* parent);

protected:
  // Shows or hides the notice by the device's answer; logs only a change of it.
  void Update() override;
};

}  // namespace Qub
