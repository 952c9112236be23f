/*
 * Runs the game scene's overall control: start-up values, the two ways to revive, saving on a key
 * or on lost focus, and closing menus at the end. Both revives first move the player to the revive
 * point, then save, then reload the active scene, so that the reloaded scene finds the new
 * position in the saved world. Managers are looked up at each use and checked for null, since they
 * may not exist yet or any more.
 */
#include "game/core/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/ads/AdsManager.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/player/InputComponent.h"
#include "game/ui/MenuBase.h"
#include "game/ui/UI.h"

namespace Qub {

void GameManager::Initialize() {
  Engine::ShaderGlobals::SetColor("_SkyColorTop", {0.7692239f, 0.7906416f, 0.8113208f, 1});
  Engine::ShaderGlobals::SetColor("_SkyColorHorizon", {0.3632075f, 0.6424405f, 1, 1});
  Engine::ShaderGlobals::SetColor("_SkyColorBottom", {0.1632253f, 0.2146282f, 0.2641509f, 1});
  Engine::ShaderGlobals::SetFloat("_MinLightLevel", 0.1f);
  koEnemy.SetValue(false);
  Engine::Application::SetTargetFrameRate(GameSettings::Current().frameRate);
}

namespace {

// The player's record and body go to the revive point; the body too, or its next step would
// write its own cell back into the record before the scene reloads.
void MoveToRevivePoint(SaveDataManager& save) {
  const Engine::Int3 revive = save.saveAllData.PlayerRevivePos;
  save.saveAllData.playerData.savePos = revive;
  if (Engine::GameObject* player = Engine::GameObject::FindWithTag("Player"))
    if (auto* controller = player->GetComponent<InputComponent>()) controller->PlaceOnCell(revive);
}

}  // namespace

std::string GameManager::RetryWithAds() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr || !save->isInit) return "no world is loaded";
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return "the ads are not started";
  // Each refusal comes before the player is moved, so a returned reason means nothing has changed.
  if (!ads->RewardAdsIsReady()) return "no rewarded ad is ready";
  MoveToRevivePoint(*save);
  // The callback may run after this manager is gone, so it captures a handle it can test rather
  // than a raw pointer.
  const Engine::Handle<GameManager> self(this);
  ads->ShowReward(
      AdsRewardType::Revive,
      [self] {
        if (self.Get() == nullptr) return;  // the scene went another way meanwhile
        if (SaveDataManager* saved = SaveDataManager::Instance()) saved->SaveData();
        Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex());
      },
      true);
  return "";
}

bool GameManager::ReloadScene() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr || !save->isInit) return false;
  MoveToRevivePoint(*save);
  PlayerData& player = save->saveAllData.playerData;
  // Emptied before the save below, so the saved world already holds the player without items;
  // RetryWithAds skips this step and keeps them.
  player.uses.reset();
  player.bags.reset();
  player.equips.reset();
  player.holds.reset();
  save->SaveData();
  Engine::Scheduler::Start(ReloadAfterAFrame(), "GameManager reload", Watch());
  return true;
}

// Waiting a frame lets ReloadScene return to its caller before the scene is replaced.
Engine::Task<void> GameManager::ReloadAfterAFrame() {
  // Named before it is awaited: GCC 12 destroys a temporary awaitable twice.
  auto frame = Engine::NextFrame();
  co_await frame;
  Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex());
}

void GameManager::OnDestroy() {
  // Only the registered instance closes the menus, so destroying an unregistered duplicate leaves
  // the screens alone.
  if (IsRegistered()) {
    // Screens that are hidden, gone or not menus are passed over.
    if (UI* ui = UI::Instance())
      for (const auto& screen : ui->Screens())
        if (UIBase* shown = screen.Get(); shown && shown->Active() && dynamic_cast<MenuBase*>(shown)) shown->SetActive(false);
  }
  // The base class comes last, after the menus have closed.
  Singleton::OnDestroy();
}

void GameManager::Update() {
  Engine::InputSystem& input = Engine::InputSystem::Main();
  if (input.GetKey(Engine::Key::R).pressed) {
    if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveData();
  }
  // A phone game sent to the background may never come back: pause, and leave the world file
  // complete on its own.
  const bool focused = input.IsFocused();
  // Acts on the one frame where focus goes from held to lost, not on each frame without it. A loss
  // before start-up has finished is still recorded below, so it does not bring up the pause menu
  // later.
  if (wasFocused && !focused && Initialization::InitCompleted()) {
    if (UI* ui = UI::Instance())
      if (UIBase* pause = ui->pauseMenu.Get()) pause->SetActive(true);
    if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveData(true);
  }
  wasFocused = focused;
  if (UI* ui = UI::Instance()) ui->UpdateUI();
}

}  // namespace Qub
