#pragma once
// One class of the game known to ReflectionUtility: its simple and full names, the simple names
// of the interfaces (bases) it was registered with, and a parameterless factory. Created by
// ReflectionUtility::Register; read from any thread once registration is over.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Lumo {

class RegisteredClass {
public:
  // Makes a new object of the class, as the class itself or as one of its registered bases.
  using Cast = std::function<std::shared_ptr<void>(const std::shared_ptr<void>& object)>;

  RegisteredClass(std::string simpleName, std::string qualifiedName, std::type_index classType,
                  std::function<std::shared_ptr<void>()> make)
      : name(std::move(simpleName)),
        fullName(std::move(qualifiedName)),
        type(classType),
        factory(std::move(make)) {}

  // Registers a base the class can be created as (see CreateAs). Registration time only.
  void AddInterface(std::string simpleName, std::type_index base, Cast cast) {
    interfaces.push_back(std::move(simpleName));
    casts.emplace_back(base, std::move(cast));
  }

  const std::string& Name() const { return name; }
  const std::string& FullName() const { return fullName; }
  std::type_index Type() const { return type; }
  const std::vector<std::string>& Interfaces() const { return interfaces; }
  // Whether an interface of that simple name was registered for the class.
  bool Implements(std::string_view interfaceName) const {
    for (const auto& each : interfaces)
      if (each == interfaceName) return true;
    return false;
  }

  // A new object made with the parameterless constructor; the caller shares ownership.
  std::shared_ptr<void> Create() const { return factory(); }

  // A new object as T: the class itself or a registered base; null when the class is no T.
  template <class T>
  std::shared_ptr<T> CreateAs() const {
    if (type == std::type_index(typeid(T))) return std::static_pointer_cast<T>(Create());
    for (const auto& [base, cast] : casts)
      if (base == std::type_index(typeid(T))) return std::static_pointer_cast<T>(cast(Create()));
    return nullptr;
  }

private:
  std::string name;
  std::string fullName;
  std::type_index type;
  std::function<std::shared_ptr<void>()> factory;
  std::vector<std::string> interfaces;
  std::vector<std::pair<std::type_index, Cast>> casts;
};

}  // namespace Lumo
