#pragma once
// A titled one-line text field of a menu: Init({title, editable, onChange}) with the title a
// string, editable a bool and onChange (may be empty) a std::function<void(const std::string&)>
// called on every change of the field's text. Main thread only.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/ui/MenuElementBaseWithFreshValue.h"

namespace Engine {
class Text;
class TextField;
}  // namespace Engine

namespace Qub {

class InputElement : public MenuElementBaseWithFreshValue<std::string> {
public:
  // Parts of the template.
  Engine::Handle<Engine::Text> title;
  Engine::Handle<Engine::TextField> input;

  void Init(const std::vector<std::any>& args) override;
  // Shows text in the field; showing a value is no edit, so onChange is not called.
  void FreshData(const std::string& text) override;

  // The element's template (MenuElementBase::Input).
  static Engine::GameObject* Build(Engine::Scene& scene);
};

}  // namespace Qub
