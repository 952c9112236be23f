#pragma once
// The developers' overlay and the test ads. One per process (it survives scene loads): the test
// SDK and the simulated network show their ads through it (a banner strip, a full-screen screen
// of our own with a countdown and a close button), and, where allowed (debug builds and
// --debug), a toggle opens a panel with the ad timers, the ad platform and buttons for test ads,
// and a frame counter. The panel and the counter are drawn with Dear ImGui by DrawOverlay (the
// only ImGui of the game); the test ads are our own UI on the manager's canvas. Main thread.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ads/FPS.h"

namespace Qub {

class TestBanner;
class TestFullScreen;

class DebugManager : public Engine::Component {
public:
  // Whether the toggle for the panel shows: debug builds, or --debug.
  static inline bool toggleAllowed = false;

  static DebugManager* Instance() { return instance; }

  // ---- What the test SDK asks for.
  // true: the banner strip (one, reused); false: none.
  void ShowTestBanner(bool show);
  void ShowTestInterstitial();
  void ShowTestReward();
  void ShowTestAppOpen();
  // A simulated network's full-screen ad of that kind ("Rewarded") for seconds; dismiss runs
  // when the player closes it first. Nothing when a full screen shows already.
  void ShowNetworkAd(const std::string& kind, float seconds, std::function<void()> dismiss);
  // Takes the full screen away (the network closed its ad).
  void CloseFullScreen();
  bool HasBanner() const;
  TestFullScreen* FullScreen() const;

  // ---- The panel's buttons.
  void OnClickDebugPanel();
  void OnClickFps();
  void ShowReward();
  void Test();
  void TestInterstitial();
  void AddLevel();

  bool PanelShown() const { return panelShown; }
  bool FpsShown() const { return fpsShown; }
  const FPS& Counter() const { return counter; }

  // Texts the panel shows.
  std::string forceTimeText, interTimeText, forceCdText, interCdText;
  std::string AdsProvider = "Admob";
  std::string level = "Level0";
  Engine::Color rewardColor{1, 1, 1, 1};

  // Makes the ImGui calls of the toggle (where allowed), the panel and the frame counter, in
  // the frame the debug overlay runs.
  void DrawOverlay();

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  TestFullScreen* OpenFullScreen(const std::string& hint, bool rewardButton, float seconds);

  static inline DebugManager* instance = nullptr;
  Engine::Handle<TestBanner> _banner;
  Engine::Handle<TestFullScreen> _fullScreen;
  FPS counter;
  bool panelShown = false;
  bool fpsShown = false;
  float rewardFlashLeft = 0;
};

}  // namespace Qub
