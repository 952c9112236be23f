#pragma once
// A named group of registered classes: the game's own code module, or another the build
// registers classes under. Owned by ReflectionUtility's registry; pointers to it and to its
// classes stay valid for the life of the process.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/Common/RegisteredClass.h"

namespace Lumo {

class CodeModule {
public:
  explicit CodeModule(std::string moduleName) : name(std::move(moduleName)) {}

  const std::string& Name() const { return name; }

  // The first class of that simple name, or null.
  const RegisteredClass* Find(std::string_view className) const {
    for (const auto& each : classes)
      if (each->Name() == className) return each.get();
    return nullptr;
  }

  // The class registered for that C++ type, or null.
  const RegisteredClass* Find(std::type_index type) const {
    for (const auto& each : classes)
      if (each->Type() == type) return each.get();
    return nullptr;
  }

  // Every class in registration order.
  std::vector<const RegisteredClass*> Classes() const {
    std::vector<const RegisteredClass*> all;
    for (const auto& each : classes) all.push_back(each.get());
    return all;
  }

  // Takes the class in; returns it. Registration time only.
  const RegisteredClass* Add(std::unique_ptr<RegisteredClass> registered) {
    classes.push_back(std::move(registered));
    return classes.back().get();
  }

private:
  std::string name;
  std::vector<std::unique_ptr<RegisteredClass>> classes;
};

}  // namespace Lumo
