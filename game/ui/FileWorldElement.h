#pragma once
// One world of the world list: its name, date, size and screenshot, a button that plays it and
// one that opens it in the editor. Main thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Qub {

class FileWorldElement {
public:
  static constexpr std::array<std::string_view, 6> suffixes = {" B", " KB", " MB", " GB", " TB", " PB"};

  // The byte count in the largest unit below which it stays under 1024, with two decimals and
  // thousands separators ("1,023.00 B", "1.50 KB"); past the last unit, plain decimal. Pure.
  static std::string BytesToReadableValue(std::int64_t number);
};

}  // namespace Qub
