/*
 * Parses the short name-and-parameters notation and answers questions about the result. ParseList
 * finds the commas outside brackets and hands each slice to Parse, which checks the name, the
 * brackets and each name=value pair; one bad entry fails the whole list. Readers then use Is, Get
 * and FindUnknown, which compare names without regard to case.
 */
#include "engine/input/InputModifier.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/input/detail/NameMatch.h"

namespace Engine {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Whole text as a finite number. Through double, so the smallest float that documents write
// as a press point (1.401298E-45) arrives as that float and not as a range error.
std::optional<float> ParseNumber(std::string_view text) {
  const std::string copy(Trim(text));
  if (copy.empty()) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // reject a good number.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // The end test rejects "5x"; the finite test rejects "inf" and "nan", which strtod accepts.
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;
  return static_cast<float>(value);
}

bool IsName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

std::optional<InputModifier> InputModifier::Parse(std::string_view text) {
  text = Trim(text);
  InputModifier modifier;
  const auto open = text.find('(');
  modifier.name = std::string(Trim(text.substr(0, open)));
  if (!IsName(modifier.name)) return std::nullopt;
  if (open == std::string_view::npos) return modifier;
  if (text.back() != ')') return std::nullopt;
  // There is a "(" at open and a ")" at the end, so the length cannot wrap below zero: for
  // "Press()" it is 7 - 5 - 2 = 0.
  const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
  if (inside.find_first_of("()") != std::string_view::npos) return std::nullopt;
  if (Trim(inside).empty()) return modifier;
  for (std::size_t start = 0;;) {
    const auto comma = inside.find(',', start);
    const std::string_view entry = inside.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const auto equals = entry.find('=');
    // A trailing comma, as in "x=5,", leaves an empty last entry that fails here.
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = Trim(entry.substr(0, equals));
    const auto value = ParseNumber(entry.substr(equals + 1));
    if (!IsName(name) || !value) return std::nullopt;
    modifier.parameters.emplace_back(std::string(name), *value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return modifier;
}

std::optional<std::vector<InputModifier>> InputModifier::ParseList(std::string_view text) {
  std::vector<InputModifier> list;
  if (Trim(text).empty()) return list;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // An imagined comma past the end closes the last entry. In
    // "ScaleVector2(x=2,y=2),Scale(factor=3)" the comma at 16 is inside brackets and skipped, the
    // one at 21 ends the first entry and the imagined one at 37 the second.
    const char c = i < text.size() ? text[i] : ',';
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return std::nullopt;
    if (c != ',' || depth > 0) continue;
    auto entry = Parse(text.substr(start, i - start));
    if (!entry) return std::nullopt;
    list.push_back(std::move(*entry));
    start = i + 1;
  }
  if (depth != 0) return std::nullopt;
  return list;
}

bool InputModifier::Is(std::string_view other) const { return NameMatch::EqualsIgnoreCase(name, other); }

float InputModifier::Get(std::string_view parameter, float fallback) const {
  // With a parameter written twice, the first value wins.
  for (const auto& [key, value] : parameters)
    if (NameMatch::EqualsIgnoreCase(key, parameter)) return value;
  return fallback;
}

std::optional<std::string> InputModifier::FindUnknown(std::initializer_list<std::string_view> known) const {
  for (const auto& [key, value] : parameters) {
    bool found = false;
    for (std::string_view k : known) found = found || NameMatch::EqualsIgnoreCase(key, k);
    if (!found) return key;
  }
  return std::nullopt;
}

}  // namespace Engine
