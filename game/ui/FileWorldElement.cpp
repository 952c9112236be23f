#include "game/ui/FileWorldElement.h"

#include <fmt/format.h>

#include <cmath>

namespace Qub {

std::string FileWorldElement::BytesToReadableValue(std::int64_t number) {
  const auto value = static_cast<double>(number);
  for (std::size_t i = 0; i < suffixes.size(); ++i) {
    if (value / std::pow(1024.0, static_cast<double>(i + 1)) < 1) {
      // "n2" of an English culture: two decimals, a comma every three digits.
      std::string digits = fmt::format("{:.2f}", value / std::pow(1024.0, static_cast<double>(i)));
      const std::size_t point = digits.find('.');
      const std::size_t start = digits[0] == '-' ? 1 : 0;
      for (std::size_t at = point; at > start + 3; at -= 3) digits.insert(at - 3, ",");
      return digits + std::string(suffixes[i]);
    }
  }
  return std::to_string(number);
}

}  // namespace Qub
