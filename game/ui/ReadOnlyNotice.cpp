/*
 * Builds a notice with two buttons and opens it only for a world that the save manager reports as
 * read-only. Create lays everything out with an empty reason and leaves the notice hidden;
 * Initialize later fills in the reason and shows it.
 */
#include "game/ui/ReadOnlyNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UI.h"
#include "game/ui/UIParts.h"

namespace Qub {

ReadOnlyNotice* ReadOnlyNotice::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("ReadOnlyNotice", parent);
  auto* notice = root->gameObject()->AddComponent<ReadOnlyNotice>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), {1200, 560}, "This world cannot be saved");
  MenuLayout::AddText(panel->transform(), 130, {1100, 80}, "Nothing you change here will be kept.", 40);
  notice->reason = MenuLayout::AddText(panel->transform(), 220, {1100, 120}, "", 30);
  // The listener holds a handle instead of the raw pointer, so a click after the notice is gone
  // does nothing.
  const Engine::Handle<ReadOnlyNotice> self(notice);
  UIParts::AddButton("PlayReadOnly", panel->transform(), {0.5f, 0}, {-230, 60}, {420, 96}, "Play without saving")
      .button->onClick.AddListener([self] {
        if (ReadOnlyNotice* n = self.Get()) n->SetActive(false);
      });
  UIParts::AddButton("ToMenu", panel->transform(), {0.5f, 0}, {230, 60}, {420, 96}, "Back to menu")
      .button->onClick.AddListener([] {
        // The pause menu is looked up at the click, so it need not exist yet when the notice is
        // built.
        if (UI* ui = UI::Instance())
          if (PauseMenu* pause = ui->Get<PauseMenu>()) pause->ReloadTheScene();
      });
  notice->SetActive(false);
  return notice;
}

void ReadOnlyNotice::Initialize() {
  MenuBase::Initialize();
  const SaveDataManager* save = SaveDataManager::Instance();
  // With no save manager, or a world that can be saved, the notice stays hidden as Create left it.
  if (save == nullptr || !save->IsReadOnly()) return;
  if (Engine::Text* text = reason.Get()) text->SetText(save->ReadOnlyReason());
  SetActive(true);
}

}  // namespace Qub
