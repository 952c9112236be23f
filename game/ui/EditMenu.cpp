/*
 * Builds the world editor once and refills it for whichever world is opened. Create lays out the
 * widgets and wires the buttons; Show then looks the world up and fills in its name, picture, seed
 * and state. Delete, Copy and Export act on the world held in file and report failures on the
 * status line. Back, a finished copy and a finished delete leave through Close, which stores a
 * changed name first. Show finds its rows by child index, so it depends on the order in which
 * Create adds them.
 */
#include "game/ui/EditMenu.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/core/WorldList.h"
#include "game/core/WorldSaveInfo.h"
#include "game/ui/ButtonElement.h"
#include "game/ui/FileMenu.h"
#include "game/ui/InputElement.h"
#include "game/ui/MenuElementBase.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

constexpr Engine::Vec2 kPanel{1500, 980};

// Builds a new list for each use, so a lookup after a rename, copy or delete does not go through
// an object kept from before.
WorldList Worlds() { return WorldList(WorldSaveInfo::DataFolder()); }

// Stacks the children of a view from its top.
void StackRows(Engine::RectTransform* view) {
  // The running offset grows by a row's height plus the gap: with a gap g, rows of 90 and 84 lie
  // at 0 and -(90 + g). A child without a RectTransform takes no room.
  float top = 0;
  for (int i = 0; i < view->transform()->childCount(); ++i)
    if (auto* rect = view->transform()->GetChild(i)->gameObject()->GetComponent<Engine::RectTransform>()) {
      rect->Place({0.5f, 1}, {0, -top}, rect->sizeDelta);
      top += rect->sizeDelta.y + MenuLayout::kGap;
    }
}

}  // namespace

EditMenu* EditMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("EditMenu", parent);
  auto* menu = root->gameObject()->AddComponent<EditMenu>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), kPanel, "World");
  // The button callbacks hold this handle instead of the raw pointer, so they do nothing once the
  // menu is gone.
  const Engine::Handle<EditMenu> self(menu);

  Engine::RectTransform* shot = Engine::RectTransform::Create("ScreenShot", panel->transform());
  // A 16:9 frame: 560 * 9 / 16 = 315.
  shot->Place({0, 1}, {60, -140}, {560, 315});
  auto* image = shot->gameObject()->AddComponent<Engine::RawImage>();
  image->color = {0.2f, 0.22f, 0.26f, 1};
  image->raycastTarget = false;
  menu->screenShot = image;
  Engine::Text* name = MenuLayout::AddText(panel->transform(), 470, {560, 70}, "", 44);
  name->gameObject()->GetComponent<Engine::RectTransform>()->Place({0, 1}, {60, -470}, {560, 70});
  menu->worldName = name;

  Engine::RectTransform* left = Engine::RectTransform::Create("LeftView", panel->transform());
  left->Place({0, 1}, {60, -570}, {560, 300});
  Engine::RectTransform* right = Engine::RectTransform::Create("RightView", panel->transform());
  right->Place({1, 1}, {-60, -140}, {760, 740});
  menu->leftView = left;
  menu->rightView = right;

  auto* play = MenuElementBase::AddElementToThisMenu(MenuElementBase::Button, left->transform());
  play->Init({std::string("Play"), std::function<void()>([self] {
                if (EditMenu* m = self.Get(); m && m->file) FileMenu::StartGame(*m->file);
              })});
  auto* nameField = MenuElementBase::AddElementToThisMenu(MenuElementBase::Input, right->transform());
  // The typed name is mirrored into the worldName headline. Close compares and stores that
  // headline, not the field, so without this callback an edit would never be saved.
  nameField->Init({std::string("World Name"), true, std::function<void(const std::string&)>([self](const std::string& text) {
                     if (EditMenu* m = self.Get())
                       if (Engine::Text* t = m->worldName.Get()) t->SetText(text);
                   })});
  MenuElementBase::AddElementToThisMenu(MenuElementBase::Input, right->transform())
      ->Init({std::string("Seed"), false, std::any()});
  // The order here fixes the child indexes in the right view: name 0, seed 1, Delete 2, Copy 3,
  // Export 4, Back 5. Show addresses the name, seed, Copy and Export rows by these numbers, so a
  // new or moved row means changing Show too.
  const struct {
    const char* label;
    void (EditMenu::*act)();
  } buttons[] = {{"Delete", &EditMenu::Delete}, {"Copy", &EditMenu::Copy}, {"Export", &EditMenu::Export},
                 {"Back", &EditMenu::Close}};
  for (const auto& each : buttons) {
    auto* element = static_cast<ButtonElement*>(MenuElementBase::AddElementToThisMenu(MenuElementBase::Button, right->transform()));
    // Copied out because the lambda outlives the local array that each refers to.
    const auto act = each.act;
    element->Init({std::string(each.label), std::function<void()>([self, act] {
                     if (EditMenu* m = self.Get()) (m->*act)();
                   })});
    if (std::string_view(each.label) == DeleteLabel) menu->deleteBtn = element->button;
  }
  // Stacking places only the children present now, so it has to follow the last row added.
  StackRows(left);
  StackRows(right);
  menu->status = MenuLayout::AddText(panel->transform(), kPanel.y - 110, {1400, 60}, "", 30);
  menu->inited = true;
  return menu;
}

// A file the list doesn't know is still opened: its file name stands in for the world name, the
// seed stays blank and the buttons that need a readable world are disabled.
void EditMenu::Show(const std::string& worldFile) {
  file = worldFile;
  const std::optional<WorldList::Entry> entry = Worlds().Find(worldFile);
  Say(entry && !entry->reason.empty() ? fmt::format("{}: {}", WorldList::StateName(entry->state), entry->reason) : "");
  if (Engine::Text* t = worldName.Get()) t->SetText(entry ? entry->name : worldFile);
  if (Engine::RawImage* image = screenShot.Get()) {
    // Back to the grey placeholder first; otherwise a world with no screenshot, or one that fails
    // to decode, would show the previous world's picture.
    image->texture.reset();
    image->color = {0.2f, 0.22f, 0.26f, 1};
    if (entry && entry->screenshot)
      if (auto texture = Engine::Texture2D::FromPNG(*entry->screenshot, worldFile)) {
        image->texture = std::move(texture);
        image->color = {1, 1, 1, 1};
      }
  }
  // Disarms a confirmation left over from an earlier visit, so that the first press on this world
  // asks again.
  if (Engine::Button* del = deleteBtn.Get())
    if (auto* label = del->gameObject()->GetComponentInChildren<Engine::Text>()) label->SetText(std::string(DeleteLabel));
  // Gates Play, the name field, Copy and Export. Delete and Back stay usable, as they are the ways
  // out for a damaged world.
  const bool ok = entry && entry->state == WorldList::State::Ok;
  Engine::RectTransform* left = leftView.Get();
  Engine::RectTransform* right = rightView.Get();
  if (auto* play = left ? MenuElementBase::GetElementFromThisMenu<ButtonElement>(left->transform(), 0) : nullptr)
    if (Engine::Button* b = play->button.Get()) b->SetInteractable(ok);
  if (right) {
    if (auto* name = MenuElementBase::GetElementFromThisMenu<InputElement>(right->transform(), 0)) {
      name->FreshData(entry ? entry->name : worldFile);
      if (Engine::TextField* field = name->input.Get()) field->SetInteractable(ok);
    }
    if (auto* seed = MenuElementBase::GetElementFromThisMenu<InputElement>(right->transform(), 1))
      seed->FreshData(entry && entry->seed ? std::to_string(*entry->seed) : "");
    for (int i = 3; i <= 4; ++i)  // Copy and Export need a readable world
      if (auto* button = MenuElementBase::GetElementFromThisMenu<ButtonElement>(right->transform(), i))
        if (Engine::Button* b = button->button.Get()) b->SetInteractable(ok);
  }
  SetActive(true);
}

// Renames only a world that is still listed as Ok and whose headline differs from its stored name.
// If the rename fails, the editor stays open with the reason shown, so the typed name is not lost.
void EditMenu::Close() {
  if (file) {
    const std::optional<WorldList::Entry> entry = Worlds().Find(*file);
    const Engine::Text* name = worldName.Get();
    if (entry && entry->state == WorldList::State::Ok && name && name->GetText() != entry->name) {
      const WorldList::Outcome renamed = Worlds().Rename(*file, name->GetText());
      if (!renamed) {
        Say(renamed.error);
        return;
      }
    }
  }
  SetActive(false);
  if (FileMenu* list = fileMenu.Get()) list->SetActive(true);
}

// The button's label holds the state of the confirmation: the first press changes it to
// ConfirmLabel, and only a press that finds that text deletes. After a failed delete the label
// stays, so the next press tries again without asking.
void EditMenu::Delete() {
  Engine::Button* del = deleteBtn.Get();
  Engine::Text* label = del ? del->gameObject()->GetComponentInChildren<Engine::Text>() : nullptr;
  if (!file || label == nullptr) return;
  if (label->GetText() != ConfirmLabel) {
    label->SetText(std::string(ConfirmLabel));
    Say("It goes to the trash, where it can be restored for 30 days");
    return;
  }
  const WorldList::Outcome deleted = Worlds().Delete(*file);
  if (!deleted) {
    Say(deleted.error);
    return;
  }
  // Cleared before Close, which would otherwise look up the deleted world and might try to rename
  // it.
  file.reset();
  Close();
}

// The copy is made before Close stores a changed name, so a newly typed name goes to the original.
void EditMenu::Copy() {
  if (!file) return;
  const WorldList::Outcome copied = Worlds().Copy(*file);
  if (!copied) {
    Say(copied.error);
    return;
  }
  Close();
}

void EditMenu::Export() {
  if (!file) return;
  // The suffix is appended, not swapped in: a world file "a.dat" goes to "Exports/a.dat.zip".
  const auto zip = WorldSaveInfo::DataFolder() / "Exports" / (*file + ".zip");
  const WorldList::Outcome exported = Worlds().Export(*file, zip);
  Say(exported ? fmt::format("Exported to {}", exported.file) : exported.error);
}

void EditMenu::Say(const std::string& text) {
  if (Engine::Text* t = status.Get()) t->SetText(text);
}

}  // namespace Qub
