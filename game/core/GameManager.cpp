#include "game/core/GameManager.h"

#include "engine/core/Application.h"
#include "engine/render/ShaderGlobals.h"

namespace Qub {

void GameManager::Initialize() {
  Engine::ShaderGlobals::SetColor("_SkyColorTop", {0.7692239f, 0.7906416f, 0.8113208f, 1});
  Engine::ShaderGlobals::SetColor("_SkyColorHorizon", {0.3632075f, 0.6424405f, 1, 1});
  Engine::ShaderGlobals::SetColor("_SkyColorBottom", {0.1632253f, 0.2146282f, 0.2641509f, 1});
  Engine::ShaderGlobals::SetFloat("_MinLightLevel", 0.1f);
  koEnemy.SetValue(false);
  Engine::Application::SetTargetFrameRate(60);
}

}  // namespace Qub
