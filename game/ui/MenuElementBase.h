#pragma once
// A small reusable part of a menu (a labelled button, a titled text field), made from one of
// the element templates and filled by Init with its arguments, so that a settings screen is a
// list of AddElementToThisMenu + Init calls:
//   auto* jump = MenuElementBase::AddElementToThisMenu(MenuElementBase::Button, list);
//   jump->Init({std::string("Jump"), std::function<void()>([] { ... })});
// Main thread only.

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Qub {

class MenuElementBase : public Engine::Component {
public:
  // The asset addresses of the element templates.
  static constexpr std::string_view Button = "Assets/Res/MainBundle/UI/MenuElement/ButtonElement.prefab";
  static constexpr std::string_view Input = "Assets/Res/MainBundle/UI/MenuElement/InputElement.prefab";

  // Fills the element; arguments of the wrong number or kind leave it as it is.
  virtual void Init(const std::vector<std::any>& args) = 0;

  // Builds the element template at path as the last child of parent, which owns it; null (and
  // logged) for an unknown path.
  static MenuElementBase* AddElementToThisMenu(std::string_view path, Engine::Transform* parent);
  // The T of parent's child at index; null when there is no such child or it has no T.
  template <class T>
  static T* GetElementFromThisMenu(const Engine::Transform* parent, int index) {
    if (index < 0 || index >= parent->childCount()) return nullptr;
    return parent->GetChild(index)->gameObject()->GetComponent<T>();
  }

protected:
  // The text an argument carries (a string or a string literal); empty when it is none.
  static std::optional<std::string> TextOf(const std::any& arg);
};

}  // namespace Qub
