#pragma once
// Sorting layer names of 2D drawing.

#include <string_view>

namespace Qub {

struct Sorting {
  static constexpr std::string_view Default = "Default";
};

}  // namespace Qub
