#include "game/ui/NoInternetWindow.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIParts.h"
#include "kit/Common/GameLog.h"

namespace Qub {
namespace {

constexpr auto NoInternetLog = Lumo::GameLog("NoInternetWindow");

// The answer last logged, for the process: a new scene's notice does not log it again.
std::optional<bool> logged;

}  // namespace

NoInternetWindow* NoInternetWindow::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = Engine::RectTransform::Create("NoInternetWindow", parent);
  root->Place({0.5f, 1}, {0, -16}, {760, 72});
  auto* window = root->gameObject()->AddComponent<NoInternetWindow>();
  UIParts::AddRectangle("Back", root->transform(), {0.5f, 0.5f}, {0, 0}, {760, 72}, {0.55f, 0.08f, 0.08f, 0.88f});
  UIParts::AddLabel(root->transform(), kNoticeText, 38);
  window->SetActive(false);
  return window;
}

void NoInternetWindow::Update() {
  const bool now = Engine::NetworkReachability::IsReachable();
  // Another screen may hide every screen (the fail menu does); the notice comes back.
  SetActive(!now);
  if (logged == now) return;
  if (!now) NoInternetLog.Error("Error. Check internet connection!");
  else if (logged) NoInternetLog.Info("internet connection is back");
  logged = now;
}

}  // namespace Qub
