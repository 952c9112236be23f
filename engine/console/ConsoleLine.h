#pragma once
// One line of console output: `NAME key=value ...`. A value that is empty or holds blanks,
// control characters, '"', '\\', '=' or ';' is written in double quotes with \" \\ \n \r \t
// escapes, so scripts can split a line on blanks and read it back with the console's parser.
// A plain value type; any thread.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class ConsoleLine {
public:
  // Starts a line with the command name (a word without blanks).
  explicit ConsoleLine(std::string_view name);

  // Appends key=value; the key is a word without blanks or '='. Returns *this for chaining.
  ConsoleLine& Add(std::string_view key, std::string_view value);
  ConsoleLine& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
  ConsoleLine& Add(std::string_view key, const std::string& value) { return Add(key, std::string_view(value)); }
  // Appends key="value", quoted even when it needs no quotes: free text (messages, reasons)
  // reads the same whatever its words.
  ConsoleLine& AddText(std::string_view key, std::string_view value);
  ConsoleLine& Add(std::string_view key, bool value);
  ConsoleLine& Add(std::string_view key, double value);
  ConsoleLine& Add(std::string_view key, float value);
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  ConsoleLine& Add(std::string_view key, T value) {
    return AddRaw(key, std::to_string(value));
  }

  // The line so far, without a line end.
  const std::string& Text() const { return text; }

  // The value as it appears after "key=": unchanged when it needs no quotes (unless always).
  static std::string Quote(std::string_view value, bool always = false);

private:
  ConsoleLine& AddRaw(std::string_view key, std::string_view written);
  std::string text;
};

}  // namespace Engine
