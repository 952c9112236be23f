/*
 * Runs the start-up screen: an optional splash, a consent dialog and a load bar, while the next
 * scene loads behind them. Create builds the widgets and hands them to the component; Start then
 * picks the path with splash and consent or goes straight to loading. The bar and the scene load
 * are two routines that meet in isNext, and timer serves the splash first and the bar after it.
 * The objects in gameStart are woken through ActivateGameStart, at most once.
 */
#include "game/scenes/LoadingProgress.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsInfoBase.h"
#include "game/ads/AdsWidgets.h"
#include "game/ads/HyperLink.h"
#include "game/scenes/GameScenes.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "kit/Prefs/PlayerPrefsHelp.h"

namespace {

constexpr auto ConsentLog = Lumo::GameLog("Consent", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {
namespace {

using Engine::Color;

// Stored answer: 0 or no entry means not asked yet, 1 accepted, 2 declined.
constexpr const char* kConsentKey = "Consent";
const Color kBackground(0.08f, 0.12f, 0.2f, 1);
const Color kBarBack(0, 0, 0, 0.5f);
const Color kBarFill(0.35f, 0.8f, 0.35f, 1);

// The policy pages the consent text links to; HyperLink opens only these hosts.
constexpr const char* kPolicyHost = "qub.example.org";
// The links must stay on kPolicyHost, or HyperLink will not open them.
constexpr const char* kConsentText =
    "We use ads to keep Qub free. With your consent our ad partners may show ads chosen for you "
    "and measure them; without it you still see ads, but not personalised ones.\n\n"
    "Read our <color=#7FC8FF><link=\"https://qub.example.org/privacy\">Privacy Policy</link></color> and "
    "<color=#7FC8FF><link=\"https://qub.example.org/terms\">Terms of Use</link></color>.";

Engine::GameObject* BuildSplash(Engine::Transform* canvas) {
  Engine::Image* cover = AdsWidgets::AddCover("SplashScreen", canvas, Color(0.97f, 0.97f, 0.95f, 1), true);
  Engine::Image* title = AdsWidgets::AddPanel("Title", cover->transform(), {0.5f, 0.5f}, {0, 60}, {1200, 260}, Color(0, 0, 0, 0));
  AdsWidgets::AddLabel(title->transform(), "QUB", 220)->color = Color(0.15f, 0.35f, 0.2f, 1);
  Engine::Image* line = AdsWidgets::AddPanel("Maker", cover->transform(), {0.5f, 0.5f}, {0, -140}, {1200, 80}, Color(0, 0, 0, 0));
  AdsWidgets::AddLabel(line->transform(), "a block world to dig and build", 44)->color = Color(0.3f, 0.3f, 0.3f, 1);
  cover->gameObject()->SetActive(false);
  return cover->gameObject();
}

// Also stores the two buttons in progress, so the component has to exist before this is called.
Engine::GameObject* BuildPrivacy(Engine::Transform* canvas, LoadingProgress& progress) {
  Engine::Image* shade = AdsWidgets::AddCover("Privacy", canvas, Color(0, 0, 0, 0.6f), true);
  Engine::Image* box = AdsWidgets::AddPanel("Dialog", shade->transform(), {0.5f, 0.5f}, {0, 0}, {1100, 700},
                                            Color(0.96f, 0.96f, 0.98f, 1), true);
  Engine::Image* titleBox = AdsWidgets::AddPanel("Title", box->transform(), {0.5f, 1}, {0, -40}, {1000, 90}, Color(0, 0, 0, 0));
  AdsWidgets::AddLabel(titleBox->transform(), "Your privacy", 60)->color = Color(0.1f, 0.1f, 0.15f, 1);
  Engine::RectTransform* bodyRect = Engine::RectTransform::Create("Body", box->transform());
  bodyRect->Stretch(Engine::Vec4(70, 190, 70, 150));
  auto* body = bodyRect->gameObject()->AddComponent<Engine::Text>();
  body->SetText(kConsentText);
  body->SetRichText(true);
  body->SetWrap(true);
  body->SetFontSize(36);
  body->color = Color(0.15f, 0.15f, 0.2f, 1);
  bodyRect->gameObject()->AddComponent<HyperLink>()->allowedHosts = {kPolicyHost};
  progress.noThanks = AdsWidgets::AddButton("NoThanks", box->transform(), {0.5f, 0}, {-230, 50}, {400, 110}, "No, thanks",
                                            Color(0.55f, 0.58f, 0.62f, 1));
  progress.accept = AdsWidgets::AddButton("Accept", box->transform(), {0.5f, 0}, {230, 50}, {400, 110}, "Accept");
  shade->gameObject()->SetActive(false);
  return shade->gameObject();
}

}  // namespace

LoadingProgress* LoadingProgress::Create(Engine::Transform* canvas,
                                         std::vector<Engine::Handle<Engine::GameObject>> gameStart, int nextScene) {
  AdsWidgets::AddCover("Background", canvas, kBackground, false);
  Engine::Image* titleBox = AdsWidgets::AddPanel("Title", canvas, {0.5f, 0.5f}, {0, 120}, {1200, 240}, Color(0, 0, 0, 0));
  AdsWidgets::AddLabel(titleBox->transform(), "QUB", 200);
  Engine::Image* back = AdsWidgets::AddPanel("LoadBar", canvas, {0.5f, 0}, {0, 160}, {1200, 40}, kBarBack);
  // At 1192 by 32 inside 1200 by 40, the centred fill leaves a border of 4 on each side.
  Engine::Image* bar = AdsWidgets::AddPanel("Fill", back->transform(), {0.5f, 0.5f}, {0, 0}, {1192, 32}, kBarFill);
  bar->type = Engine::ImageType::Filled;
  bar->fillMethod = Engine::FillMethod::Horizontal;
  bar->fillOrigin = Engine::FillOrigin::Left;
  Engine::Image* numBox = AdsWidgets::AddPanel("Num", canvas, {0.5f, 0}, {0, 220}, {1200, 60}, Color(0, 0, 0, 0));
  auto* progress = canvas->gameObject()->AddComponent<LoadingProgress>();
  progress->num = AdsWidgets::AddLabel(numBox->transform(), "", 40);
  progress->fill = bar;
  progress->splashScreen = BuildSplash(canvas);
  progress->privacy = BuildPrivacy(canvas, *progress);
  progress->gameStart = std::move(gameStart);
  progress->nextScene = nextScene;
  return progress;
}

void LoadingProgress::Start() {
  if (Engine::Text* t = num.Get()) t->SetText("0%");
  if (Engine::Image* f = fill.Get()) f->SetFillAmount(0);
  // Neither button may pass 0, since ConsentStep reads that as not asked and would put the
  // question again at the next start.
  if (Engine::Button* b = accept.Get()) b->onClick.AddListener([this] { Answer(1); });
  if (Engine::Button* b = noThanks.Get()) b->onClick.AddListener([this] { Answer(2); });
  // Only a build with preinstalled set shows the splash and reaches ConsentStep, which
  // SplashRoutine calls at its end.
  if (AdsInfoBase::Setting().preinstalled) {
    if (Engine::GameObject* s = splashScreen.Get()) s->SetActive(true);
    splash = Engine::Scheduler::Start(SplashRoutine(), "LoadingProgress.Splash", Watch());
  } else {
    // No consent step in this build: what waits for consent starts now.
    ActivateGameStart();
    StartLoading();
  }
}

Engine::Task<void> LoadingProgress::SplashRoutine() {
  timer = 0;
  // The test comes before the wait and includes equality, so even a length of 0 waits for one
  // frame.
  while (timer <= kSplashSeconds) {
    auto next = Engine::NextFrame();
    co_await next;
    timer += Engine::Time::deltaTime();
  }
  if (Engine::GameObject* s = splashScreen.Get()) s->SetActive(false);
  // Loading starts before the question is put, so the next scene can load while the player reads
  // the dialog.
  StartLoading();
  ConsentStep();
}

void LoadingProgress::StartLoading() {
  loadBar = Engine::Scheduler::Start(LoadBarRoutine(), "LoadingProgress.LoadBar", Watch());
  sceneLoad = Engine::Scheduler::Start(SceneLoadRoutine(), "LoadingProgress.SceneLoad", Watch());
}

Engine::Task<void> LoadingProgress::LoadBarRoutine() {
  // Reuses the splash timer, which is free by now because SplashRoutine leaves its loop before it
  // calls StartLoading.
  timer = 0;
  // The bar measures this set time and not the real state of the load.
  loadNeedTime = AdsInfoBase::Setting().appOpenAdsProtectionCd;
  for (;;) {
    auto end = Engine::EndOfFrame();
    co_await end;
    timer += Engine::Time::deltaTime();
    // With loadNeedTime 4 and timer 1 this is 0.25, shown as 25%; a timer of 5 is held at 1. A
    // time of 0 or less counts as full at once, which also avoids dividing by zero.
    const float progress = loadNeedTime > 0 ? std::clamp(timer / loadNeedTime, 0.0f, 1.0f) : 1.0f;
    if (Engine::Image* f = fill.Get()) f->SetFillAmount(progress);
    if (Engine::Text* t = num.Get()) t->SetText(fmt::format("Loading {0}%", static_cast<int>(progress * 100)));
    if (progress >= 1) {
      isNext = true;
      co_return;
    }
  }
}

Engine::Task<void> LoadingProgress::SceneLoadRoutine() {
  const auto load = Engine::SceneManager::LoadSceneAsync(nextScene);
  if (!load) co_return;
  // Holds the loaded scene back; otherwise it could replace this one before the bar is full.
  load->SetAllowSceneActivation(false);
  while (!load->isDone()) {
    // Both conditions have to hold: a load at 0.95 still waits while the bar is at 80%, and a full
    // bar waits for a slow load. The loop then goes on until the load reports done.
    if (load->progress() >= 0.9f && isNext) load->SetAllowSceneActivation(true);
    auto next = Engine::NextFrame();
    co_await next;
  }
}

void LoadingProgress::ConsentStep() {
  const int consent = Lumo::PlayerPrefsHelp::GetInt(kConsentKey, 0);
  ConsentLog.Info(std::to_string(consent));
  // Any stored answer wakes the objects, a refusal too; the choice between 1 and 2 makes no
  // difference here.
  if (consent != 0) {
    ActivateGameStart();
    return;
  }
  // A world named on the command line (a script, a test) has no player to answer, and the
  // dialog stops the clock: the question waits for the next start, and until it is answered
  // neither ads nor reporting start.
  if (GameScenes::IsWorldChosen()) {
    ConsentLog.Info("not asked before a world named on the command line; ads stay off");
    return;
  }
  if (Engine::GameObject* p = privacy.Get()) p->SetActive(true);
  // With the clock stopped deltaTime adds nothing, so a bar still filling stands still and the
  // next scene is held until Answer sets the scale back to 1.
  Engine::Time::SetTimeScale(0);
}

void LoadingProgress::Answer(int consent) {
  // Saved before the objects wake, so that whatever reads the answer on waking finds the new one.
  Lumo::PlayerPrefsHelp::Save(kConsentKey, consent);
  Lumo::PlayerPrefsHelp::Save();
  ActivateGameStart();
  Engine::Time::SetTimeScale(1);
  if (Engine::GameObject* p = privacy.Get()) p->SetActive(false);
}

void LoadingProgress::ActivateGameStart() {
  if (gameStarted) return;
  // Set before the loop, so a call that comes back here while the objects wake does nothing.
  gameStarted = true;
  for (const auto& object : gameStart)
    if (Engine::GameObject* o = object.Get()) o->SetActive(true);
}

}  // namespace Qub
