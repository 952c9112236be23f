/*
 * Smooths values over frame time and does the parsing and digit work behind the header's
 * conversion templates. Integer text is first read as a sign and an unsigned 64-bit magnitude and
 * then compared with the target's limits, so one digit loop serves signed and unsigned targets.
 * Malformed text throws std::invalid_argument, an integer out of range std::out_of_range.
 */
#include "kit/Common/MathUtility.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Time.h"

namespace Lumo {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

std::string_view Trim(std::string_view text) {
  // The cast matters: std::isspace is undefined for a negative char.
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Sign and magnitude of integer text; throws on anything but [+-]digits.
struct Magnitude {
  bool negative = false;
  std::uint64_t value = 0;
};

Magnitude ReadMagnitude(std::string_view text, const char* overflow) {
  text = Trim(text);
  Magnitude result;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    result.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) throw std::invalid_argument(kBadFormat);
  for (char c : text) {
    if (c < '0' || c > '9') throw std::invalid_argument(kBadFormat);
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow would wrap silently. After
    // 1844674407370955161 a digit 5 still fits 64 bits, a 6 throws.
    if (result.value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
      throw std::out_of_range(overflow);
    result.value = result.value * 10 + digit;
  }
  return result;
}

constexpr const char* kOverflow = "Value was either too large or too small for the target type.";

// The digits of |value| in the base, read as a decimal number, with value's sign.
std::int64_t DigitsAsDecimal(std::int32_t value, int base) {
  // Widened before negating, because the magnitude of the lowest int32 does not fit 32 bits.
  std::uint64_t magnitude = value < 0
                                ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                : static_cast<std::uint64_t>(value);
  std::int64_t result = 0;
  std::int64_t place = 1;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Takes digits from the lowest up. For 5 in base 2 they are 1, 0, 1 at places 1, 10, 100, so
  // result goes 1, 1, 101.
  while (magnitude > 0) {
    const std::int64_t digit = static_cast<std::int64_t>(magnitude % base);
    magnitude /= base;
    if (digit > 0 && place > (kMax - result) / digit) throw std::out_of_range(kOverflow);
    result += digit * place;
    // place grows only while digits remain; otherwise a number whose top digit sits at 10^18, such
    // as 2^18 in binary, would throw although its result fits.
    if (magnitude > 0) {
      if (place > kMax / 10) throw std::out_of_range(kOverflow);
      place *= 10;
    }
  }
  return value < 0 ? -result : result;
}

}  // namespace

float MathUtility::Damp(float a, float b, float lambda) {
  // With lambda 10 and a 0.1 s frame, t is about 0.63. The clamp turns a negative lambda into t =
  // 0, so the value stays at a instead of moving away from b.
  const float t = std::clamp(1.0f - std::exp(-lambda * Engine::Time::deltaTime()), 0.0f, 1.0f);
  return a + (b - a) * t;
}

Engine::Vec3 MathUtility::Damp(const Engine::Vec3& a, const Engine::Vec3& b, float lambda) {
  const float t = std::clamp(1.0f - std::exp(-lambda * Engine::Time::deltaTime()), 0.0f, 1.0f);
  return a + (b - a) * t;
}

std::int64_t MathUtility::ToBinary(std::int32_t value) {
  return DigitsAsDecimal(value, 2);
}

std::int64_t MathUtility::ToOctal(std::int32_t value) {
  return DigitsAsDecimal(value, 8);
}

void MathUtility::ThrowOverflow() {
  throw std::out_of_range(kOverflow);
}

bool MathUtility::ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  throw std::invalid_argument("String was not recognized as a valid Boolean.");
}

double MathUtility::ParseFloating(std::string_view text) {
  text = Trim(text);
  // strtod also reads hexadecimal; only decimal text is a number here.
  if (text.empty() || text.find_first_of("xX") != std::string_view::npos)
    throw std::invalid_argument(kBadFormat);
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5abc" is caught by end falling short.
  if (end != copy.c_str() + copy.size()) throw std::invalid_argument(kBadFormat);
  return value;
}

std::int64_t MathUtility::ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
  const Magnitude m = ReadMagnitude(text, kOverflow);
  // The negative side reaches one further: for an 8-bit target "-128" passes against limit 128,
  // while "128" fails against 127. Subtracting as unsigned keeps this defined for the lowest
  // int64.
  const std::uint64_t limit =
      m.negative ? 0 - static_cast<std::uint64_t>(min) : static_cast<std::uint64_t>(max);
  if (m.value > limit) ThrowOverflow();
  // Negated while still unsigned, so a magnitude of 2^63 becomes the lowest int64 without signed
  // overflow.
  return m.negative ? static_cast<std::int64_t>(0 - m.value) : static_cast<std::int64_t>(m.value);
}

std::uint64_t MathUtility::ParseUnsigned(std::string_view text, std::uint64_t max) {
  const Magnitude m = ReadMagnitude(text, kOverflow);
  // "-0" is accepted as 0; any other negative number is out of range.
  if (m.value > max || (m.negative && m.value != 0)) ThrowOverflow();
  return m.value;
}

}  // namespace Lumo
