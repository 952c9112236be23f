#pragma once
// Finding and creating the game's classes by name, and converting text to typed values (the
// table loader and the persistent store use both).
//
// C++ has no reflection, so the game registers each class it wants found by name
// at start-up, with the interfaces (bases) it can be created as:
//   Lumo::ReflectionUtility::Register<Table_Item, ITable>();          // from start-up code, or
//   LUMO_REGISTER_CLASS(Table_Item, ITable);                          // at namespace scope
// A code module ("dll") is the name the classes are registered under; the game's is DefaultDll.
// The macro runs during static initialisation; a static library drops object files nothing
// refers to, so keep it in a file the program links anyway, or call Register from start-up.
// Registration is done on the main thread before other threads look classes up; lookups are
// then safe from any thread.
//
// ConvertTo<T>(value) takes the type as a template argument and returns std::optional<T> (T
// itself when T already is a std::optional): std::optional is the nullable wrapper, a std::map
// or std::unordered_map the dictionary, std::vector the array, any other template instance is
// "another generic type". Enumerations convert through their EnumTable. Errors throw
// std::invalid_argument (bad text, invalid cast) or std::out_of_range (number too large).

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "kit/Common/CodeModule.h"
#include "kit/Common/EnumTable.h"
#include "kit/Common/MathUtility.h"
#include "kit/Common/RegisteredClass.h"
#include "kit/Common/ToText.h"
#include "kit/Common/TypeName.h"

namespace Lumo {

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsTemplateInstance : std::false_type {};
template <template <class...> class C, class... A>
struct IsTemplateInstance<C<A...>> : std::true_type {};

template <class T>
concept Dictionary = requires(T map, typename T::key_type key) {
  typename T::mapped_type;
  map[key];
};

}  // namespace detail

// What ConvertTo<T> returns: T when T is already optional, else std::optional<T>.
template <class T>
using ConvertResult = std::conditional_t<detail::IsOptional<T>::value, T, std::optional<T>>;

class ReflectionUtility {
public:
  // The name the game's own classes are registered under.
  static constexpr std::string_view DefaultDll = "Qub";

  // Registers class C (parameterless constructor) in the module under its simple name, with the
  // bases it can be created as. Registering the same C again returns the first registration.
  // Main thread, at start-up. The returned class lives for the process.
  template <class C, class... Interfaces>
  static const RegisteredClass* Register(std::string_view dllName = DefaultDll) {
    static_assert(std::is_default_constructible_v<C>,
                  "a registered class needs a parameterless "
                  "constructor");
    static_assert((std::is_base_of_v<Interfaces, C> && ...), "interfaces must be bases of C");
    auto registered = std::make_unique<RegisteredClass>(
        SimpleName(TypeName<C>()), TypeName<C>(), std::type_index(typeid(C)),
        [] { return std::shared_ptr<void>(std::make_shared<C>()); });
    (registered->AddInterface(
         SimpleName(TypeName<Interfaces>()), std::type_index(typeid(Interfaces)),
         [](const std::shared_ptr<void>& object) {
           return std::shared_ptr<void>(
               std::static_pointer_cast<Interfaces>(std::static_pointer_cast<C>(object)));
         }),
     ...);
    return Add(dllName, std::move(registered));
  }

  // The module of that name, or null when nothing was registered under it. Valid for the
  // process; any thread after registration.
  static const CodeModule* GetAssembly(std::string_view name);

  // The first class of the module with that simple name, or null. Any thread.
  static const RegisteredClass* GetConfigTypeByAssembley(std::string_view className,
                                                         std::string_view dllName = DefaultDll);

  // Every class of the module registered with an interface of that simple name. Any thread.
  static std::vector<const RegisteredClass*> GetConfigTypeByInterface(
      std::string_view interfaceName, std::string_view dllName = DefaultDll);

  // A new object of the named class (shared with the caller); null, with an error line, when
  // the module has no such class. Any thread.
  static std::shared_ptr<void> CreateInstance(std::string_view className,
                                              std::string_view dllName = DefaultDll);

  // The same as a T (the class itself or a registered base of it); null, with an error line,
  // when there is no such class or it is no T. Any thread.
  template <class T>
  static std::shared_ptr<T> CreateInstance(std::string_view className,
                                           std::string_view dllName = DefaultDll) {
    const RegisteredClass* registered = FindOrLog(className, dllName);
    if (registered == nullptr) return nullptr;
    auto object = registered->CreateAs<T>();
    if (!object) LogNotA(*registered, TypeName<T>());
    return object;
  }

  // The value's text converted to T: nothing when the text is empty; see the file comment for
  // the rules. Pure; any thread.
  template <class T, class V>
  static ConvertResult<T> ConvertTo(const V& value) {
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
      return ConvertText<T>(std::string_view(value), TypeName<std::string>());
    } else {
      return ConvertText<T>(ToText(value), TypeName<V>());
    }
  }

private:
  static const RegisteredClass* Add(std::string_view dllName,
                                    std::unique_ptr<RegisteredClass> registered);
  static const RegisteredClass* FindOrLog(std::string_view className, std::string_view dllName);
  static void LogNotA(const RegisteredClass& registered, const std::string& typeName);
  static void LogDictionaryError(std::string_view text, const std::string& problem);
  static std::vector<std::string_view> Split(std::string_view text);
  static std::string_view Trim(std::string_view text);

  template <class T>
  static ConvertResult<T> ConvertText(std::string_view text, const std::string& valueType) {
    if (text.empty()) return std::nullopt;
    if constexpr (detail::IsOptional<T>::value) {
      return ConvertText<typename T::value_type>(text, valueType);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return std::string(text);
    } else if constexpr (detail::Dictionary<T> && detail::IsTemplateInstance<T>::value) {
      return ConvertDictionary<T>(text, valueType);
    } else if constexpr (detail::IsVector<T>::value) {
      T array;
      for (std::string_view part : Split(text))
        array.push_back(ElementOrDefault<typename T::value_type>(part, valueType));
      return array;
    } else if constexpr (detail::IsTemplateInstance<T>::value) {
      throw std::invalid_argument(
          fmt::format("Invalid cast from type \"{}\" to type \"{}\".", valueType, TypeName<T>()));
    } else if constexpr (std::is_enum_v<T>) {
      return ConvertEnum<T>(text);
    } else if constexpr (std::is_same_v<T, char>) {
      if (text.size() != 1)
        throw std::invalid_argument("String must be exactly one character long.");
      return text.front();
    } else if constexpr (std::is_arithmetic_v<T>) {
      return MathUtility::Parse<T>(text);
    } else {
      static_assert(std::is_constructible_v<T, std::string>,
                    "ConvertTo has no conversion from text to this type");
      return T(std::string(text));
    }
  }

  // A converted element; the element type's default where its text is empty.
  template <class E>
  static E ElementOrDefault(std::string_view text, const std::string& valueType) {
    if constexpr (detail::IsOptional<E>::value) {
      return ConvertText<E>(text, valueType);
    } else {
      return ConvertText<E>(text, valueType).value_or(E{});
    }
  }

  // "{1,2,3,4}" -> {1: 2, 3: 4}. Braces anywhere are dropped; parts are trimmed.
  template <class T>
  static T ConvertDictionary(std::string_view text, const std::string& valueType) {
    using K = typename T::key_type;
    using M = typename T::mapped_type;
    std::string bare;
    for (char c : text)
      if (c != '{' && c != '}') bare.push_back(c);
    T map;
    if (Trim(bare).empty()) return map;
    const auto parts = Split(bare);
    if (parts.size() % 2 != 0) LogDictionaryError(text, "a key has no value; it is dropped");
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
      const auto key = ConvertText<K>(Trim(parts[i]), valueType);
      if (!key) {
        LogDictionaryError(text, "an empty key; the pair is dropped");
        continue;
      }
      if (map.contains(*key)) LogDictionaryError(text, "a repeated key; the later value wins");
      map[*key] = ElementOrDefault<M>(Trim(parts[i + 1]), valueType);
    }
    return map;
  }

  template <class E>
  static E ConvertEnum(std::string_view text) {
    const std::string_view name = Trim(text);
    if (const auto value = EnumTable<E>::Parse(name)) return *value;
    const bool numeric = !name.empty() && (std::isdigit(static_cast<unsigned char>(name.front())) ||
                                           name.front() == '-' || name.front() == '+');
    if (numeric) return static_cast<E>(MathUtility::Parse<std::underlying_type_t<E>>(name));
    throw std::invalid_argument(fmt::format("Requested value '{}' was not found.", name));
  }
};

}  // namespace Lumo

#define LUMO_REGISTER_CLASS_JOIN2(a, b) a##b
#define LUMO_REGISTER_CLASS_JOIN(a, b) LUMO_REGISTER_CLASS_JOIN2(a, b)
// Registers a class (and its interfaces) in the game's module during static initialisation.
#define LUMO_REGISTER_CLASS(...)                                                         \
  [[maybe_unused]] static const ::Lumo::RegisteredClass* const LUMO_REGISTER_CLASS_JOIN( \
      lumoRegisteredClass, __COUNTER__) = ::Lumo::ReflectionUtility::Register<__VA_ARGS__>()
