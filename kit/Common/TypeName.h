#pragma once
// Readable C++ names of types, for messages and the class registry. Any thread.

#include <string>
#include <string_view>
#include <typeinfo>

namespace Lumo {

// The demangled name of a type_info ("Qub::Table_Item"); std::string reads "std::string".
std::string DemangledName(const std::type_info& type);

// The name without namespaces or template arguments ("Qub::Box<int>" -> "Box").
std::string SimpleName(std::string_view fullName);

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace Lumo
