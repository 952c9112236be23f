/*
 * Gathers a menu's panels as handles, initialises them and looks them up by class. GetPanel
 * searches only the list CollectPanels last filled, so it finds nothing before Initialize.
 */
#include "game/ui/MenuBase.h"

#include <cassert>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/UIParts.h"

namespace Qub {

void MenuBase::Initialize() {
  CollectPanels();
  for (const auto& panel : panels)
    if (PanelBase* p = panel.Get()) p->Initialize();
}

void MenuBase::CollectPanels() {
  // Collecting again must not list a panel twice, which would trip the assert in GetPanel.
  panels.clear();
  for (PanelBase* panel : gameObject()->GetComponentsInChildren<PanelBase>()) panels.emplace_back(panel);
}

PanelBase* MenuBase::GetPanel(std::type_index type) const {
  PanelBase* found = nullptr;
  for (const auto& panel : panels) {
    PanelBase* p = panel.Get();
    if (p == nullptr || std::type_index(typeid(*p)) != type) continue;
    // Where asserts are compiled out, the first panel in tree order wins.
    assert(found == nullptr && "a menu holds two panels of one class");
    if (found == nullptr) found = p;
  }
  return found;
}

Engine::Button* MenuBase::AddCloseButton() {
  Engine::Button* button = UIParts::AddButton("Close", transform(), {1, 1}, {-40, -40}, {96, 96}, "X").button;
  const Engine::Handle<MenuBase> self(this);
  button->onClick.AddListener([self] {
    if (MenuBase* menu = self.Get()) menu->SetActive(false);
  });
  return button;
}

}  // namespace Qub
