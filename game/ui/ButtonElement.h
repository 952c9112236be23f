#pragma once
// A labelled button of a menu: Init({label, callback}) with the label a string and the
// callback a std::function<void()> called on each click. Main thread only.

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/ui/MenuElementBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Qub {

class ButtonElement : public MenuElementBase {
public:
  // Parts of the template.
  Engine::Handle<Engine::Text> nameTxt;
  Engine::Handle<Engine::Button> button;

  void Init(const std::vector<std::any>& args) override;

  // The element's template (MenuElementBase::Button).
  static Engine::GameObject* Build(Engine::Scene& scene);
};

}  // namespace Qub
