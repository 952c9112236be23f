#pragma once
// The world list of the menu scene: one FileWorldElement per world of the data folder, newest
// first, rebuilt each time the list is shown, with a button for a new world, the trash, an
// import from a zip file and the way back. Playing a world chooses its file
// (WorldSaveInfo::file) and loads the game scene. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
class TextField;
class Transform;
}  // namespace Engine

namespace Qub {

class EditMenu;
class FileWorldElement;

class FileMenu : public UIBase {
public:
  // The name a new world gets (its file name is derived from it).
  static constexpr std::string_view NewWorldName = "My World";

  Engine::Handle<Engine::Button> newWorldBtn;
  Engine::Handle<Engine::RectTransform> worldContent;
  std::vector<Engine::Handle<FileWorldElement>> elements;
  Engine::Handle<EditMenu> editMenu;
  Engine::Handle<UIBase> mainMenu, trashMenu;
  Engine::Handle<Engine::Text> status;
  Engine::Handle<Engine::TextField> importField;

  static FileMenu* Create(Engine::Transform* parent);

  // Plays the world file (a name in the "Worlds" folder): chooses it and loads the game scene.
  static void StartGame(const std::string& file);
  // Makes a new world with a random seed and plays it.
  void StartNewGame();
  // Shows a line under the list (why something was refused, what was done).
  void ShowStatus(const std::string& text);

protected:
  void OnShow() override;
  void OnHide() override;

private:
  void Import();
  void Clear();
};

}  // namespace Qub
