/*
 * Makes a menu element from its template address and reads text from untyped arguments. The
 * address is only compared with the two known ones to pick a Build function.
 */
#include "game/ui/MenuElementBase.h"

#include <fmt/format.h>

#include "engine/core/Template.h"
#include "game/ui/ButtonElement.h"
#include "game/ui/InputElement.h"
#include "kit/Common/Utilities.h"

namespace Qub {

MenuElementBase* MenuElementBase::AddElementToThisMenu(std::string_view path, Engine::Transform* parent) {
  Engine::Template source;
  if (path == Button) source = ButtonElement::Build;
  else if (path == Input) source = InputElement::Build;
  if (!source) {
    Lumo::Utilities::Error(fmt::format("no menu element template at {}", path));
    return nullptr;
  }
  Engine::GameObject* element = Engine::Instantiate(source, parent);
  return element ? element->GetComponent<MenuElementBase>() : nullptr;
}

// any_cast matches the exact type, so each form text can arrive in needs its own test. The result
// is a copy and does not depend on the argument's lifetime; a const char* must not be null.
std::optional<std::string> MenuElementBase::TextOf(const std::any& arg) {
  if (const auto* text = std::any_cast<std::string>(&arg)) return *text;
  if (const auto* literal = std::any_cast<const char*>(&arg)) return std::string(*literal);
  if (const auto* view = std::any_cast<std::string_view>(&arg)) return std::string(*view);
  return std::nullopt;
}

}  // namespace Qub
