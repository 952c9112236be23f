#include "game/ui/MissionMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MenuLayout.h"

namespace Qub {

MissionMenu* MissionMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("MissionMenu", parent);
  auto* menu = root->gameObject()->AddComponent<MissionMenu>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), {1100, 600}, "Missions");
  MenuLayout::AddText(panel->transform(), 250, {1000, 80}, "No missions yet", 40);
  menu->AddCloseButton();
  menu->SetActive(false);
  return menu;
}

}  // namespace Qub
