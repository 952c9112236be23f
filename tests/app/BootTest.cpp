#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/StoredSettings.h"
#include "tests/app/QubProcess.h"

namespace Qub::Testing {
namespace {

// The line of `ads` that starts with its name and holds fragment, or empty.
std::string AdsLine(const QubRun& run, const std::string& fragment) {
  for (const std::string& line : run.OutLines())
    if (line.rfind("ads ", 0) == 0 && line.find(fragment) != std::string::npos) return line;
  return {};
}

// A returning player's stored answer.
void StoreConsent(const QubProcess& qub, int consent) {
  std::filesystem::create_directories(qub.DataDir());
  std::ofstream(qub.DataDir() / "prefs.json") << "{\"Consent\": " << consent << "}";
}

// A first start of the shipped (pre-installed) build: splash, then the consent dialog, and no
// ads until the player answers; Accept (tapped where it shows on the reference screen) is stored
// and the ads start personalised, and the menu follows the load bar.
TEST(BootTest, AFirstStartAsksForConsentAndStartsTheAdsWithTheAnswer) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "3000", "--exec",
                      "wait frames 200; ads; tap 1190 295; wait frames 400; ads; quit"});
  EXPECT_EQ(run.exitCode, 2) << run.out;  // the first `ads` refuses and ends the script
  EXPECT_NE(run.out.find("error command=ads reason=\"the ads are not started\""), std::string::npos) << run.out;

  auto answered = qub.Run({"--headless", "--frames", "3000", "--exec",
                           "wait frames 200; tap 1190 295; wait frames 400; ads settle; quit"});
  ASSERT_EQ(answered.exitCode, 0) << answered.out;
  const std::string line = AdsLine(answered, "consent=1");
  EXPECT_NE(line.find("net.personalized=true"), std::string::npos) << answered.out;
  EXPECT_NE(line.find("sceneLoaded=true"), std::string::npos) << answered.out;
  Engine::StoredSettings prefs(qub.DataDir() / Engine::StoredSettings::FileName);
  prefs.Load();
  EXPECT_EQ(prefs.GetInt("Consent", 0), 1);
}

// A stored refusal is honoured without asking: the ads start after the splash, not
// personalised, and the advertising id is not read.
TEST(BootTest, AStoredRefusalSkipsTheDialogAndKeepsAdsUnpersonalised) {
  QubProcess qub;
  StoreConsent(qub, 2);
  auto run = qub.Run({"--headless", "--frames", "3000", "--exec", "wait frames 200; ads; wait frames 300; ads settle; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(AdsLine(run, "sceneLoaded=false").find("consent=2"), std::string::npos) << run.out;
  const std::string later = AdsLine(run, "sceneLoaded=true");
  EXPECT_NE(later.find("net.personalized=false"), std::string::npos) << run.out;
  EXPECT_NE(later.find("net.ready=4"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("Vantu gaid not read: no consent"), std::string::npos);
}

// A rewarded ad of the simulated network: the reward granted on the network's thread runs on
// the main thread, once.
TEST(BootTest, ARewardedAdPaysItsRewardOnceThroughTheMainThread) {
  QubProcess qub;
  StoreConsent(qub, 1);
  auto run = qub.Run({"--headless", "--frames", "20000", "--exec", "wait frames 400; ads settle; ads reward; ads; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("ads reward=granted calls=1"), std::string::npos) << run.out;
  EXPECT_NE(AdsLine(run, "net.rewards=1"), "") << run.out;
}

// The lucky draw from the gift button: a rewarded video of the network pays for it and the prize
// lands in the bag.
TEST(BootTest, TheGiftButtonsDrawPaysWithARewardedAdAndFillsTheBag) {
  QubProcess qub;
  StoreConsent(qub, 1);
  auto run = qub.Run({"--headless", "--frames", "30000", "--world", "Draw", "--seed", "7", "--exec",
                      "wait init; wait seconds 61; ads settle; click Gift; wait frames 2; "
                      "click \"Watch an ad to draw\"; wait seconds 3; ads settle; inventory; quit"},
                     true, 120);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("inventory count=1"), std::string::npos) << run.out;
  EXPECT_NE(AdsLine(run, "net.rewards=1"), "") << run.out;
}

// The debug panel's toggle shows in debug builds and with --debug only; its switches work from
// the console either way.
TEST(BootTest, TheDebugToggleShowsOnlyWithTheDebugOption) {
#ifdef NDEBUG
  QubProcess qub;
  auto plain = qub.Run({"--headless", "--frames", "100", "--exec", "wait frames 2; debug; quit"});
  EXPECT_NE(plain.out.find("debug toggle=false panel=false fps=false"), std::string::npos) << plain.out;
#endif
  QubProcess withOption;
  auto run = withOption.Run({"--headless", "--frames", "100", "--debug", "--exec", "wait frames 2; debug panel; debug fps; debug what"});
  EXPECT_NE(run.out.find("debug toggle=true panel=true fps=false"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("debug toggle=true panel=true fps=true"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("error command=debug reason=\"unknown debug toggle"), std::string::npos) << run.out;
  EXPECT_EQ(run.exitCode, 2);
}

TEST(BootTest, AdsRefusesBadArgumentsAndChangesNothing) {
  QubProcess qub;
  StoreConsent(qub, 1);
  auto run = qub.Run({"--headless", "--frames", "3000", "--exec",
                      "wait frames 200; ads level -3"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("error command=ads"), std::string::npos) << run.out;
  auto remote = qub.Run({"--headless", "--frames", "3000", "--exec",
                         "wait frames 200; ads remote INTER_ADS=12 BANNER_ADS=x; ads nonsense"});
  EXPECT_NE(AdsLine(remote, "interstitialCd=12"), "") << remote.out;
  EXPECT_NE(remote.out.find("error command=ads reason=\"unknown ads command"), std::string::npos) << remote.out;
}

}  // namespace
}  // namespace Qub::Testing
