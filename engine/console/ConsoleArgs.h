#pragma once
// The words after a command's name, with checked conversions. Every failed check throws a
// ConsoleError whose reason names the argument and ends with the command's usage, so a command
// body can read its arguments in one go. A plain value type; any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ConsoleArgs {
public:
  ConsoleArgs() = default;
  // `usage` is the command's usage line, quoted in error reasons.
  ConsoleArgs(std::vector<std::string> words, std::string usage);

  std::size_t Count() const { return words.size(); }
  bool Has(std::size_t index) const { return index < words.size(); }
  // Fails unless there are between min and max words.
  void ExpectCount(std::size_t min, std::size_t max) const;

  // The word at index; fails when it is missing. `name` is the argument's name in the usage.
  const std::string& Get(std::size_t index, std::string_view name) const;
  // The whole word at index as an integer within [min, max].
  std::int64_t GetInt(std::size_t index, std::string_view name, std::int64_t min = INT64_MIN,
                      std::int64_t max = INT64_MAX) const;
  // The whole word at index as a finite number.
  double GetNumber(std::size_t index, std::string_view name) const;
  // The words from index on, joined by single spaces; empty when there are none.
  std::string Join(std::size_t from) const;

  // Throws a ConsoleError with the reason and the usage.
  [[noreturn]] void Fail(std::string_view reason) const;

  const std::vector<std::string>& Words() const { return words; }
  const std::string& Usage() const { return usage; }

private:
  std::vector<std::string> words;
  std::string usage;
};

}  // namespace Engine
