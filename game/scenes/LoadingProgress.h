#pragma once
// The boot scene's screen: a splash (pre-installed builds), the privacy-consent dialog where
// the ads setting asks for it, and a load bar that runs for appOpenAdsProtectionCd seconds
// while the menu scene loads behind it with its activation held until the bar is full.
//
// Consent ("Consent": 0 not asked, 1 accepted, 2 declined) is asked once and stored at once.
// The objects of gameStart (the ads manager, the publisher bridge) wake only once consent is
// settled; a build without the consent step wakes them at once. While the dialog shows, the
// game's time stands still, so the bar waits for the answer. Main thread.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class LoadingProgress : public Engine::Component {
public:
  static constexpr float kSplashSeconds = 2;

  // Builds the screen (splash, bar, dialog) under canvas, which owns it; gameStart objects are
  // activated once consent is settled; nextScene is loaded behind the bar.
  static LoadingProgress* Create(Engine::Transform* canvas, std::vector<Engine::Handle<Engine::GameObject>> gameStart,
                                 int nextScene);

  Engine::Handle<Engine::Text> num;
  Engine::Handle<Engine::Image> fill;
  Engine::Handle<Engine::GameObject> splashScreen;
  Engine::Handle<Engine::GameObject> privacy;
  Engine::Handle<Engine::Button> noThanks;
  Engine::Handle<Engine::Button> accept;
  std::vector<Engine::Handle<Engine::GameObject>> gameStart;
  float timer = 0;
  float loadNeedTime = 0;
  bool isNext = false;
  int nextScene = 1;

  // The player's answer: 1 accepts, 2 declines (the dialog's buttons).
  void Answer(int consent);

protected:
  void Start() override;

private:
  Engine::Task<void> SplashRoutine();
  Engine::Task<void> LoadBarRoutine();
  Engine::Task<void> SceneLoadRoutine();
  void StartLoading();
  void ConsentStep();
  void ActivateGameStart();

  Engine::TaskHandle splash, loadBar, sceneLoad;
  bool gameStarted = false;
};

}  // namespace Qub
