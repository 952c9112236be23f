#pragma once
// The trash of the menu scene: the deleted worlds, newest first, each with the days it is kept
// yet and a "Restore" button that brings it back into the world list. Rebuilt each time it is
// shown. Main thread only.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/ui/UIBase.h"

namespace Engine {
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class TrashMenu : public UIBase {
public:
  // The rows shown at most (the newest).
  static constexpr int kRows = 7;

  Engine::Handle<UIBase> fileMenu;
  Engine::Handle<Engine::RectTransform> content;
  Engine::Handle<Engine::Text> status;

  static TrashMenu* Create(Engine::Transform* parent);

protected:
  void OnShow() override;
  void OnHide() override;

private:
  void Restore(const std::string& id);
  void Clear();

  std::vector<Engine::Handle<Engine::GameObject>> rows;
};

}  // namespace Qub
