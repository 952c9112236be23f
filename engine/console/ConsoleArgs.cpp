/*
 * Gives a command checked access to its words: each getter either returns a usable value or throws
 * through Fail. GetInt and GetNumber fetch their word with Get, so a missing argument is reported
 * before any parsing.
 */
#include "engine/console/ConsoleArgs.h"

#include "engine/console/ConsoleError.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Engine {

ConsoleArgs::ConsoleArgs(std::vector<std::string> w, std::string u)
    : words(std::move(w)), usage(std::move(u)) {}

void ConsoleArgs::ExpectCount(std::size_t min, std::size_t max) const {
  if (words.size() < min) Fail("missing arguments");
  // With more than max words, words[max] exists and is the first one too many.
  if (words.size() > max) Fail(fmt::format("unexpected argument \"{}\"", words[max]));
}

const std::string& ConsoleArgs::Get(std::size_t index, std::string_view name) const {
  if (index >= words.size()) Fail(fmt::format("missing {}", name));
  return words[index];
}

std::int64_t ConsoleArgs::GetInt(std::size_t index, std::string_view name, std::int64_t min,
                                 std::int64_t max) const {
  const std::string& word = Get(index, name);
  const char* begin = word.data();
  const char* end = begin + word.size();
  // from_chars refuses a leading plus, so it is skipped: "+5" reads as 5. "+-5" keeps its plus and
  // fails.
  if (end - begin > 1 && begin[0] == '+' && begin[1] != '-') ++begin;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Tested first so that a number too big for 64 bits is reported as out of range, not as a
  // non-integer. "12x" stops before the end and falls to the next check.
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && ptr == end && (value < min || value > max)))
    Fail(fmt::format("{} must be between {} and {}, got {}", name, min, max, word));
  if (ec != std::errc() || ptr != end || begin == end)
    Fail(fmt::format("{} must be an integer, got \"{}\"", name, word));
  return value;
}

double ConsoleArgs::GetNumber(std::size_t index, std::string_view name) const {
  const std::string& word = Get(index, name);
  const char* begin = word.data();
  const char* end = begin + word.size();
  if (end - begin > 1 && begin[0] == '+' && begin[1] != '-') ++begin;
  double value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // from_chars accepts "inf" and "nan", hence the finite test.
  if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value))
    Fail(fmt::format("{} must be a number, got \"{}\"", name, word));
  return value;
}

// From index 1, the words a, b, c give "b c"; a start past the end gives an empty string.
std::string ConsoleArgs::Join(std::size_t from) const {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (i > from) out += ' ';
    out += words[i];
  }
  return out;
}

// Throws on both paths, so callers rely on not continuing after it.
void ConsoleArgs::Fail(std::string_view reason) const {
  if (usage.empty()) throw ConsoleError(std::string(reason));
  throw ConsoleError(fmt::format("{}; usage: {}", reason, usage));
}

}  // namespace Engine
