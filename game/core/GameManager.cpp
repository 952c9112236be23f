#include "game/core/GameManager.h"

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/UI.h"

namespace Qub {

void GameManager::Initialize() {
  Engine::ShaderGlobals::SetColor("_SkyColorTop", {0.7692239f, 0.7906416f, 0.8113208f, 1});
  Engine::ShaderGlobals::SetColor("_SkyColorHorizon", {0.3632075f, 0.6424405f, 1, 1});
  Engine::ShaderGlobals::SetColor("_SkyColorBottom", {0.1632253f, 0.2146282f, 0.2641509f, 1});
  Engine::ShaderGlobals::SetFloat("_MinLightLevel", 0.1f);
  koEnemy.SetValue(false);
  Engine::Application::SetTargetFrameRate(60);
}

void GameManager::Update() {
  if (Engine::InputSystem::Main().GetKey(Engine::Key::R).pressed) {
    if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveData();
  }
  if (UI* ui = UI::Instance()) ui->UpdateUI();
}

}  // namespace Qub
