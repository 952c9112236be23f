/*
 * Lists the deleted worlds and restores the one whose button is pressed. The rows live only while
 * the menu is shown: OnShow reads the trash and builds them, OnHide drops them. Restore runs
 * OnShow again to refresh the list, which works because OnShow starts by clearing the old rows.
 */
#include "game/ui/TrashMenu.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/WorldList.h"
#include "game/core/WorldSaveInfo.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

constexpr Engine::Vec2 kPanel{1400, 1000};

}  // namespace

TrashMenu* TrashMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("TrashMenu", parent);
  auto* menu = root->gameObject()->AddComponent<TrashMenu>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), kPanel, "Trash");
  Engine::RectTransform* list = Engine::RectTransform::Create("Content", panel->transform());
  list->Place({0.5f, 1}, {0, -130}, {1300, 720});
  menu->content = list;
  menu->status = MenuLayout::AddText(panel->transform(), 860, {1300, 50}, "", 30);
  // The listeners hold a handle instead of a raw pointer, so a press after the menu is gone does
  // nothing.
  const Engine::Handle<TrashMenu> self(menu);
  UIParts::AddButton("Back", panel->transform(), {0.5f, 0}, {0, 60}, {300, 90}, "Back").button->onClick.AddListener([self] {
    // Create leaves fileMenu empty, and until it is set Back does nothing, so the player is never
    // left with neither menu on screen.
    if (TrashMenu* m = self.Get(); m && m->fileMenu.Get()) {
      m->SetActive(false);
      m->fileMenu.Get()->SetActive(true);
    }
  });
  return menu;
}

void TrashMenu::OnShow() {
  Clear();
  Engine::RectTransform* list = content.Get();
  if (list == nullptr) return;
  const auto items = WorldList(WorldSaveInfo::DataFolder()).Trash();
  const auto now = std::chrono::system_clock::now();
  const Engine::Handle<TrashMenu> self(this);
  for (int i = 0; i < std::min<int>(kRows, static_cast<int>(items.size())); ++i) {
    const Engine::WorldTrash::Item& item = items[static_cast<std::size_t>(i)];
    Engine::RectTransform* row = Engine::RectTransform::Create("Row", list->transform());
    row->Place({0.5f, 1}, {0, -MenuLayout::RowTop(i, 0)}, {1300, MenuLayout::kRow});
    // Whole days, rounded down: 47 hours left shows 1 and 23 hours shows 0. An item past its time
    // gives a negative difference, which is raised to 0.
    const long long days = std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::hours>(Engine::WorldTrash::KeepFor - (now - item.deleted)).count() / 24);
    Engine::Text* text = MenuLayout::AddText(row->transform(), 0, {980, MenuLayout::kRow},
                                             fmt::format("{}   ({} days left)", item.name, days), 36,
                                             Engine::TextAnchor::MiddleLeft);
    text->gameObject()->GetComponent<Engine::RectTransform>()->Place({0, 1}, {0, 0}, {980, MenuLayout::kRow});
    // The listener outlives the local items list, so it needs its own copy of the id.
    const std::string id = item.id;
    UIParts::AddButton("Restore", row->transform(), {1, 0.5f}, {0, 0}, {280, 80}, "Restore").button->onClick.AddListener([self, id] {
      if (TrashMenu* m = self.Get()) m->Restore(id);
    });
    rows.emplace_back(row->gameObject());
  }
  if (Engine::Text* t = status.Get()) t->SetText(items.empty() ? "The trash is empty" : "");
}

void TrashMenu::OnHide() { Clear(); }

void TrashMenu::Restore(const std::string& id) {
  const WorldList::Outcome restored = WorldList(WorldSaveInfo::DataFolder()).Restore(id);
  // The rebuild has to come before the message, because OnShow overwrites the status text. It also
  // discards the row whose listener holds the string behind id, so id must not be read after this
  // call.
  OnShow();
  if (Engine::Text* t = status.Get()) t->SetText(restored ? fmt::format("Restored as \"{}\"", restored.file) : restored.error);
}

void TrashMenu::Clear() {
  for (const auto& row : rows)
    if (Engine::GameObject* r = row.Get()) {
      // Deactivating the row first takes it off the screen whatever the moment at which Destroy
      // removes it.
      r->SetActive(false);
      Engine::Destroy(r);
    }
  rows.clear();
}

}  // namespace Qub
