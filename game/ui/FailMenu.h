#pragma once
// The screen of death: shown when the player's health runs out (UI::OnGameFail), it cannot be
// closed, only left by a revive: after a rewarded ad with the bag kept, or at once with the bag
// lost (GameManager::RetryWithAds / ReloadScene). A refusal (no ad ready) shows why. Main
// thread only.

#include "engine/core/Handle.h"
#include "game/ui/MenuBase.h"
#include "kit/Common/BindKey.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class FailMenu : public MenuBase {
public:
  static constexpr std::string_view AdsLabel = "Revive with an ad (keep the bag)";
  static constexpr std::string_view PlainLabel = "Revive (lose the bag)";

  Engine::Handle<Engine::Text> status;

  static FailMenu* Create(Engine::Transform* parent);

  // Binds the player's health to the UI's fail switch.
  void Initialize() override;
  bool CanClose() const override { return false; }
};

}  // namespace Qub
