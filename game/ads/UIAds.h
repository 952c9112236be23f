#pragma once
// The button that hides the banner for a while (special pre-installed builds only): it shows
// while the banner shows, and a click hides the banner for bannerShowCd seconds, then brings
// banner and button back. The SDKs fire ActiveBtn when they show the banner and NonActiveBtn
// when they hide it. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace Engine {
class Button;
}

namespace Qub {

class UIAds : public Engine::Component {
public:
  static inline Engine::Event<> ActiveBtn;
  static inline Engine::Event<> NonActiveBtn;

  // Builds the button (hidden) under parent, a canvas that owns it.
  static UIAds* Create(Engine::Transform* parent);

  Engine::Handle<Engine::Button> button;

  void OpenBtn();
  void CloseBtn();
  void OnClick();
  bool IsShown() const;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  Engine::Task<void> ShowAgainLater();

  Engine::Event<>::Token activeToken = 0;
  Engine::Event<>::Token nonActiveToken = 0;
  Engine::TaskHandle waiting;
};

}  // namespace Qub
