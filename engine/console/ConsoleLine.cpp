/*
 * Builds a line by appending to one string. Each Add form first turns its value into text and ends
 * in AddRaw, which writes the blank, the key and the '='. String values pass through Quote on the
 * way; numbers and booleans skip it, as their text holds nothing that needs quoting.
 */
#include "engine/console/ConsoleLine.h"

#include <fmt/format.h>

#include <cassert>

namespace Engine {
namespace {

// Bytes are compared as unsigned, so UTF-8 bytes from 0x80 up do not count as control characters
// and need no quotes.
bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return true;
  for (unsigned char c : value)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\\' || c == '=' || c == ';') return true;
  return false;
}

// Used in asserts alone, hence the attribute for builds with NDEBUG.
[[maybe_unused]] bool IsWord(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= ' ' || c == '=' || c == '"') return false;
  return true;
}

}  // namespace

ConsoleLine::ConsoleLine(std::string_view name) : text(name) {
  assert(IsWord(name) && "console line names are single words");
}

ConsoleLine& ConsoleLine::Add(std::string_view key, std::string_view value) {
  return AddRaw(key, Quote(value));
}

ConsoleLine& ConsoleLine::AddText(std::string_view key, std::string_view value) {
  return AddRaw(key, Quote(value, true));
}

ConsoleLine& ConsoleLine::Add(std::string_view key, bool value) {
  return AddRaw(key, value ? "true" : "false");
}

// Shortest text that reads back as the same number.
ConsoleLine& ConsoleLine::Add(std::string_view key, double value) {
  return AddRaw(key, fmt::format("{}", value));
}

ConsoleLine& ConsoleLine::Add(std::string_view key, float value) {
  return AddRaw(key, fmt::format("{}", value));
}

ConsoleLine& ConsoleLine::AddRaw(std::string_view key, std::string_view written) {
  assert(IsWord(key) && "console keys are single words without '='");
  text += ' ';
  text += key;
  text += '=';
  text += written;
  return *this;
}

// For example, a b becomes "a b", and a"b becomes "a\"b". Control characters without an escape
// below are copied unchanged inside the quotes.
std::string ConsoleLine::Quote(std::string_view value, bool always) {
  if (!always && !NeedsQuotes(value)) return std::string(value);
  std::string out;
  out.reserve(value.size() + 2);
  out += '"';
  for (char c : value) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace Engine
