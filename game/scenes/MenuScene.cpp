/*
 * Builds the menu in one pass: the landscape, then one canvas holding the five screens, then the
 * pointers by which the screens reach each other. All screens are created before the linking
 * because the links run both ways: the main menu and the world list each hold the other, so
 * neither could be given a finished partner at creation.
 */
#include "game/scenes/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/WorldSaveInfo.h"
#include "game/ui/EditMenu.h"
#include "game/ui/FileMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuNavigator.h"
#include "game/ui/NoInternetWindow.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/TrashMenu.h"
#include "game/world/MenuLandscape.h"

namespace Qub {

void MenuScene::Build(Engine::Scene& scene) {
  WorldSaveInfo::file.reset();
  MenuLandscape::Build(scene);
  Engine::GameObject* ui = scene.CreateGameObject("MenuCanvas");
  // Laid out for 1920 x 1080, whole on a screen of any shape.
  ui->AddComponent<Engine::Canvas>()->expand = true;
  ui->AddComponent<MenuNavigator>();
  Engine::Transform* canvas = ui->transform();
  MainMenu* main = MainMenu::Create(canvas);
  FileMenu* files = FileMenu::Create(canvas);
  EditMenu* editor = EditMenu::Create(canvas);
  TrashMenu* trash = TrashMenu::Create(canvas);
  SettingsMenu* settings = SettingsMenu::Create(canvas);
  main->fileMenu = files;
  main->settingsMenu = settings;
  files->mainMenu = main;
  files->editMenu = editor;
  files->trashMenu = trash;
  editor->fileMenu = files;
  trash->fileMenu = files;
  settings->backTo = main;
  // Last, so it lies over every screen.
  main->NoInternetWindow = NoInternetWindow::Create(canvas);
  // The main menu is left out, so it stays up as the first screen. The element type is spelled out
  // because the four pointers have different classes, from which a bare braced list can't deduce
  // one.
  for (UIBase* hidden : std::initializer_list<UIBase*>{files, editor, trash, settings}) hidden->SetActive(false);
}

}  // namespace Qub
