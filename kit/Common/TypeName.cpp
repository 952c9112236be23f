/*
 * Turns type_info names into readable ones and cuts full names down to the bare class name.
 */
#include "kit/Common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Lumo {

std::string DemangledName(const std::type_info& type) {
  if (type == typeid(std::string)) return "std::string";
  if (type == typeid(std::string_view)) return "std::string_view";
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string SimpleName(std::string_view fullName) {
  // Cutting the arguments first keeps rfind from stopping at a "::" inside them, as in
  // "Box<Qub::Item>".
  fullName = fullName.substr(0, fullName.find('<'));
  const auto colons = fullName.rfind("::");
  if (colons != std::string_view::npos) fullName.remove_prefix(colons + 2);
  return std::string(fullName);
}

}  // namespace Lumo
