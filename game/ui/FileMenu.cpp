/*
 * Lists the worlds of the data folder and starts the chosen one. Showing the menu reads the folder
 * and builds a row per world; hiding it drops the rows, so nothing stale is kept between visits. A
 * row's play button, a new world and the editor's Play all end in StartGame, which records the
 * world's path and loads the game scene. A successful import rebuilds the rows in place.
 */
#include "game/ui/FileMenu.h"

#include <fmt/format.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldList.h"
#include "game/core/WorldSaveInfo.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/EditMenu.h"
#include "game/ui/FileWorldElement.h"
#include "game/ui/InputElement.h"
#include "game/ui/MenuElementBase.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UIParts.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto FileMenuLog = Lumo::GameLog("FileMenu");

}  // namespace

namespace Qub {
namespace {

constexpr Engine::Vec2 kPanel{1500, 1000};
// Measured down from the panel's top: the list spans 265 to 825, and the status line starts at 265
// + 560 + 10 = 835.
constexpr float kListTop = 265, kListHeight = 560;

}  // namespace

FileMenu* FileMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("FileMenu", parent);
  auto* menu = root->gameObject()->AddComponent<FileMenu>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), kPanel, "Worlds");
  const Engine::Handle<FileMenu> self(menu);

  const auto newWorld = UIParts::AddButton("NewWorld", panel->transform(), {0.5f, 1}, {0, -150}, {560, 90}, "New World");
  newWorld.button->onClick.AddListener([self] {
    if (FileMenu* m = self.Get()) m->StartNewGame();
  });
  menu->newWorldBtn = newWorld.button;

  Engine::RectTransform* viewport = Engine::RectTransform::Create("Viewport", panel->transform());
  viewport->Place({0.5f, 1}, {0, -kListTop}, {FileWorldElement::kWidth, kListHeight});
  viewport->gameObject()->AddComponent<Engine::RectMask>();
  auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollView>();
  Engine::RectTransform* content = Engine::RectTransform::Create("Content", viewport->transform());
  // The height stays 0 until OnShow sizes it to the number of worlds.
  content->Place({0.5f, 1}, {0, 0}, {FileWorldElement::kWidth, 0});
  scroll->SetContent(content);
  menu->worldContent = content;

  menu->status = MenuLayout::AddText(panel->transform(), kListTop + kListHeight + 10, {1400, 50}, "", 30);

  auto* import = static_cast<InputElement*>(MenuElementBase::AddElementToThisMenu(MenuElementBase::Input, panel->transform()));
  if (import) {
    import->Init({std::string("Zip file"), true, std::any()});
    import->gameObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {-170, 70}, {900, 84});
    menu->importField = import->input;
  }
  UIParts::AddButton("Import", panel->transform(), {0.5f, 0}, {470, 70}, {240, 84}, "Import")
      .button->onClick.AddListener([self] {
        if (FileMenu* m = self.Get()) m->Import();
      });
  UIParts::AddButton("Trash", panel->transform(), {0, 1}, {170, -150}, {260, 90}, "Trash")
      .button->onClick.AddListener([self] {
        // Hides the list only when there is a menu to replace it, so the player is never left with
        // an empty screen.
        if (FileMenu* m = self.Get(); m && m->trashMenu.Get()) {
          m->SetActive(false);
          m->trashMenu.Get()->SetActive(true);
        }
      });
  UIParts::AddButton("Back", panel->transform(), {1, 1}, {-170, -150}, {260, 90}, "Back")
      .button->onClick.AddListener([self] {
        if (FileMenu* m = self.Get(); m && m->mainMenu.Get()) {
          m->SetActive(false);
          m->mainMenu.Get()->SetActive(true);
        }
      });
  return menu;
}

// The path has to be set before the scene loads, since it is how the game learns which world to
// play. Readability is not checked here; the callers disable their play buttons for a world that
// isn't Ok.
void FileMenu::StartGame(const std::string& file) {
  WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / file;
  FileMenuLog.Info(fmt::format("playing {}", WorldSaveInfo::file->string()));
  Engine::SceneManager::LoadScene(GameScenes::kGame);
}

void FileMenu::StartNewGame() {
  const WorldList list(WorldSaveInfo::DataFolder());
  const WorldList::Outcome made = list.Create(NewWorldName, SaveDataManager::RandomSeed("").seed);
  if (!made) {
    ShowStatus(made.error);
    return;
  }
  // Uses the file name that Create returned, because it is derived from the world's name and need
  // not equal it.
  StartGame(made.file);
}

void FileMenu::ShowStatus(const std::string& text) {
  if (Engine::Text* t = status.Get()) t->SetText(text);
}

void FileMenu::Import() {
  Engine::TextField* field = importField.Get();
  if (field == nullptr) return;
  const WorldList list(WorldSaveInfo::DataFolder());
  const WorldList::Outcome imported = list.Import(std::string(field->GetText()));
  ShowStatus(imported ? fmt::format("Imported as \"{}\"", imported.file) : imported.error);
  // The menu is already visible, so the rebuild is called directly. The import message survives
  // it, as OnShow writes the status only when the list is empty.
  if (imported) OnShow();
}

void FileMenu::OnShow() {
  // Import gets here with the old rows still in place; without this they would appear twice.
  Clear();
  const WorldList list(WorldSaveInfo::DataFolder());
  list.Trash();  // drops what is past its 30 days
  Engine::RectTransform* content = worldContent.Get();
  if (content == nullptr) return;
  const Engine::Handle<FileMenu> self(this);
  const auto edit = [self](const std::string& file) {
    FileMenu* m = self.Get();
    if (m == nullptr) return;
    if (EditMenu* editor = m->editMenu.Get()) {
      // The file argument refers to a string inside the pressed row, and hiding the list clears
      // the rows. It is still valid for Show because Destroy waits until the frame's end.
      m->SetActive(false);
      editor->Show(file);
    }
  };
  const auto entries = list.Read();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    FileWorldElement* element = FileWorldElement::Create(content->transform(), StartGame, edit);
    element->gameObject()->GetComponent<Engine::RectTransform>()->Place(
        {0.5f, 1}, {0, -static_cast<float>(i) * FileWorldElement::kHeight}, {FileWorldElement::kWidth, FileWorldElement::kHeight});
    element->Init(entries[i]);
    elements.emplace_back(element);
  }
  // Row i sits at -150 * i, so five worlds need 750, more than the 560 of the viewport, and the
  // list scrolls; three need 450 and fit.
  content->sizeDelta = {FileWorldElement::kWidth, static_cast<float>(entries.size()) * FileWorldElement::kHeight};
  if (entries.empty()) ShowStatus("No worlds yet: New World makes one");
}

void FileMenu::OnHide() {
  Clear();
  ShowStatus("");
}

// Handles whose row is already gone give null and are skipped.
void FileMenu::Clear() {
  for (const auto& element : elements)
    if (FileWorldElement* e = element.Get()) {
      e->gameObject()->SetActive(false);  // gone from view at once; destroyed at the frame's end
      Engine::Destroy(e->gameObject());
    }
  elements.clear();
}

}  // namespace Qub
