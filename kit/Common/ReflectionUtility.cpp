/*
 * Keeps the process-wide registry of modules, answers lookups by name, and supplies the splitting,
 * trimming and error lines the header's templates use. Add holds the registry's lock exclusively
 * and lookups share it, but only during the search. Callers read the returned modules and classes
 * without it, which is why registration has to be finished before other threads look anything up.
 */
#include "kit/Common/ReflectionUtility.h"

#include <cctype>
#include <mutex>
#include <shared_mutex>

#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

// Being constexpr, the tags are ready even when a registration during static initialisation logs a
// warning.
constexpr auto ConvertToLog = Lumo::GameLog("ConvertTo");
constexpr auto ReflectionLog = Lumo::GameLog("Reflection");

}  // namespace

namespace Lumo {
namespace {

struct Registry {
  std::shared_mutex lock;
  std::vector<std::unique_ptr<CodeModule>> modules;

  // Takes no lock itself: the caller must already hold it, and std::shared_mutex cannot be locked
  // again by the same thread.
  CodeModule* Find(std::string_view name) {
    for (const auto& each : modules)
      if (each->Name() == name) return each.get();
    return nullptr;
  }
};

Registry& TheRegistry() {
  // Built on first use, so registrations in other files' static initialisers work whatever order
  // those files are initialised in.
  static Registry registry;
  return registry;
}

}  // namespace

const RegisteredClass* ReflectionUtility::Add(std::string_view dllName,
                                              std::unique_ptr<RegisteredClass> registered) {
  Registry& registry = TheRegistry();
  std::unique_lock guard(registry.lock);
  CodeModule* module = registry.Find(dllName);
  if (module == nullptr) {
    // Modules are held by pointer, so growth of the vector does not move them and pointers handed
    // out earlier stay valid.
    registry.modules.push_back(std::make_unique<CodeModule>(std::string(dllName)));
    module = registry.modules.back().get();
  }
  // The type is checked before the name, so repeating a registration is silent and discards the
  // new object. A different type with a taken name is still added after the warning and remains
  // reachable through its interfaces.
  if (const RegisteredClass* same = module->Find(registered->Type())) return same;
  if (const RegisteredClass* other = module->Find(registered->Name()))
    ReflectionLog.Warn(fmt::format(
        "{} and {} share the name {} in {}; lookups by "
        "name find {}",
        other->FullName(), registered->FullName(), registered->Name(), dllName, other->FullName()));
  return module->Add(std::move(registered));
}

const CodeModule* ReflectionUtility::GetAssembly(std::string_view name) {
  Registry& registry = TheRegistry();
  std::shared_lock guard(registry.lock);
  return registry.Find(name);
}

const RegisteredClass* ReflectionUtility::GetConfigTypeByAssembley(std::string_view className,
                                                                   std::string_view dllName) {
  Registry& registry = TheRegistry();
  std::shared_lock guard(registry.lock);
  const CodeModule* module = registry.Find(dllName);
  return module == nullptr ? nullptr : module->Find(className);
}

std::vector<const RegisteredClass*> ReflectionUtility::GetConfigTypeByInterface(
    std::string_view interfaceName, std::string_view dllName) {
  Registry& registry = TheRegistry();
  std::shared_lock guard(registry.lock);
  // Stays empty for an unknown module; otherwise the matches keep registration order.
  std::vector<const RegisteredClass*> found;
  if (const CodeModule* module = registry.Find(dllName))
    for (const RegisteredClass* each : module->Classes())
      if (each->Implements(interfaceName)) found.push_back(each);
  return found;
}

std::shared_ptr<void> ReflectionUtility::CreateInstance(std::string_view className,
                                                        std::string_view dllName) {
  const RegisteredClass* registered = FindOrLog(className, dllName);
  // The lookup has released the lock by now, so the constructor may itself look up or create
  // registered classes.
  return registered == nullptr ? nullptr : registered->Create();
}

const RegisteredClass* ReflectionUtility::FindOrLog(std::string_view className,
                                                    std::string_view dllName) {
  const RegisteredClass* registered = GetConfigTypeByAssembley(className, dllName);
  if (registered == nullptr)
    ReflectionLog.Error(fmt::format("no class {} in {}", className, dllName));
  return registered;
}

void ReflectionUtility::LogNotA(const RegisteredClass& registered, const std::string& typeName) {
  ReflectionLog.Error(fmt::format("{} is not a {}", registered.FullName(), typeName));
}

void ReflectionUtility::LogDictionaryError(std::string_view text, const std::string& problem) {
  ConvertToLog.Error(fmt::format("\"{}\" has {}", text, problem));
}

// Gives one part more than there are commas and keeps empty ones: "1,,2" becomes "1", "", "2", and
// empty text gives one empty part. The parts are views into text, which must outlive them.
std::vector<std::string_view> ReflectionUtility::Split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

// Returns a view into the same text, empty when it is all white space; ConvertDictionary relies on
// that to drop blank keys and give blank values their default.
std::string_view ReflectionUtility::Trim(std::string_view text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace Lumo
