#include "game/scenes/LoadingProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsInfoBase.h"
#include "game/ads/AdsManager.h"
#include "game/ads/VantuGAManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

class LoadingProgressTest : public Testing::GameTest {
protected:
  // A boot with the bar of barSeconds, in a pre-installed build or not; consent as stored.
  void Boot(bool preinstalled, float barSeconds, int storedConsent) {
    AdsInfoSetting setting;
    setting.preinstalled = preinstalled;
    setting.appOpenAdsProtectionCd = barSeconds;
    AdsInfoBase::Use(setting);
    if (storedConsent != 0) Lumo::PlayerPrefsHelp::Save("Consent", storedConsent);
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kBoot);
    RunFrames(2);  // loaded at the end of the first, started in the second
  }
  int ActiveIndex() { return Engine::SceneManager::GetActiveScene().buildIndex(); }
  LoadingProgress* Progress() {
    Engine::GameObject* boot = Engine::GameObject::Find("Boot");
    return boot ? boot->GetComponent<LoadingProgress>() : nullptr;
  }
  bool DialogShown() {
    LoadingProgress* p = Progress();
    return p && p->privacy.Get() && p->privacy->activeInHierarchy();
  }
  int Frames(float seconds) { return static_cast<int>(seconds * 60); }
};

// Without a consent step the ads start at once; the bar fills in its seconds, and the menu,
// loaded long before, is let in only then.
TEST_F(LoadingProgressTest, WithoutAConsentStepTheAdsStartAtOnceAndTheMenuWaitsForTheBar) {
  Boot(false, 2, 0);
  EXPECT_NE(AdsManager::Instance(), nullptr);
  EXPECT_NE(VantuGAManager::Instance(), nullptr);
  EXPECT_FALSE(DialogShown());
  RunFrames(Frames(1));
  ASSERT_NE(Progress(), nullptr);
  EXPECT_EQ(ActiveIndex(), GameScenes::kBoot);
  EXPECT_NEAR(Progress()->fill->GetFillAmount(), 0.5f, 0.05f);
  EXPECT_EQ(Progress()->num->GetText().rfind("Loading ", 0), 0u);
  const int frames = RunUntil([this] { return ActiveIndex() == GameScenes::kMenu; }, 600);
  EXPECT_NEAR(frames, Frames(1), 3);
  // The manager outlives the boot scene, and the first scene load lifted the protection.
  ASSERT_NE(AdsManager::Instance(), nullptr);
  EXPECT_TRUE(AdsManager::Instance()->FirstSceneLoaded());
}

// A first start of a pre-installed build: the splash, then the dialog with time standing
// still and no ads; the answer is stored at once and the ads start with it.
TEST_F(LoadingProgressTest, AFirstStartAsksForConsentStoresTheAnswerAndOnlyThenStartsTheAds) {
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer);
    Engine::SceneManager::Reset();
    Lumo::PlayerPrefsHelp::Delete();
    Boot(true, 1, 0);
    ASSERT_NE(Progress(), nullptr);
    EXPECT_TRUE(Progress()->splashScreen->activeInHierarchy());
    RunFrames(Frames(LoadingProgress::kSplashSeconds) + 2);
    EXPECT_FALSE(Progress()->splashScreen->activeInHierarchy());
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    RunFrames(Frames(3));
    EXPECT_EQ(ActiveIndex(), GameScenes::kBoot);  // the bar waits for the answer

    (answer == 1 ? Progress()->accept : Progress()->noThanks)->onClick.Invoke();
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_FALSE(DialogShown());
    ASSERT_NE(AdsManager::Instance(), nullptr);
    Engine::StoredSettings onDisk(dataFolder / Engine::StoredSettings::FileName);
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt("Consent", 0), answer);
    RunUntil([this] { return ActiveIndex() == GameScenes::kMenu; }, Frames(2));
    SimulatedAdNetwork* network = AdsManager::Instance()->Network();
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(RunUntil([network] { return network->GetState().initialized; }, 100000) >= 0);
    EXPECT_EQ(network->GetState().personalized, answer == 1);
  }
}

// A stored answer is never asked again: the ads start right after the splash.
TEST_F(LoadingProgressTest, AStoredAnswerSkipsTheDialog) {
  Engine::LogCapture log;
  Boot(true, 1, 2);
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  RunFrames(Frames(LoadingProgress::kSplashSeconds) + 2);
  EXPECT_FALSE(DialogShown());
  EXPECT_NE(AdsManager::Instance(), nullptr);
  EXPECT_EQ(log.Count("Consent: 2"), 1);
  EXPECT_EQ(log.Count("Vantu gaid not read: no consent"), 1);
  RunUntil([this] { return ActiveIndex() == GameScenes::kMenu; }, Frames(2));
}

}  // namespace
}  // namespace Qub
