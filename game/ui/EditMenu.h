#pragma once
// The world editor of the menu scene: the world's screenshot and name, "Play" on the left; on
// the right the name field, the seed (read only), "Delete" (asks once, then moves the world to
// the trash), "Copy", "Export" (to "Exports/<file>.zip" in the data folder) and "Back", which
// stores a changed name (a rename) and returns to the rebuilt world list. A damaged world
// shows why and offers "Delete" or "Back" (keep it). Main thread only.

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Button;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class FileMenu;

class EditMenu : public UIBase {
public:
  static constexpr std::string_view DeleteLabel = "Delete", ConfirmLabel = "Delete: sure?";

  Engine::Handle<Engine::Text> worldName, status;
  Engine::Handle<Engine::RawImage> screenShot;
  Engine::Handle<Engine::RectTransform> leftView, rightView;
  Engine::Handle<Engine::Button> deleteBtn;
  bool inited = false;
  // The world file being edited; empty once deleted.
  std::optional<std::string> file;
  Engine::Handle<FileMenu> fileMenu;

  static EditMenu* Create(Engine::Transform* parent);

  // Opens the editor on the world file.
  void Show(const std::string& worldFile);
  // Stores a changed name, then back to the world list.
  void Close();

private:
  void Delete();
  void Copy();
  void Export();
  void Say(const std::string& text);
};

}  // namespace Qub
