#pragma once
// The game-layer fixture with an ads setting chosen by the test and the process-wide ads state
// fresh around every test.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/files/StoredSettings.h"
#include "game/ads/AdsInfoBase.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/ForceInterstitialHelper.h"
#include "game/ads/ThreadedCallback.h"
#include "kit/Prefs/PlayerPrefsHelp.h"
#include "tests/game/GameTestSupport.h"

namespace Qub::Testing {

class AdsTest : public GameTest {
public:
  // Waits (in real time, up to five seconds) until done holds; false when it never did.
  static bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

protected:
  void SetUp() override {
    GameTest::SetUp();
    UseSetting(AdsInfoSetting{});
  }
  void TearDown() override {
    GameTest::TearDown();
    ForceInterstitialHelper::StopCountDown();
    ThreadedCallback::Clear();
  }

  // The setting every ads class reads from now on; the logic starts afresh with it.
  void UseSetting(const AdsInfoSetting& setting) {
    AdsInfoBase::Use(setting);
    AdsLogic::OnInit(setting);
  }
};

}  // namespace Qub::Testing
