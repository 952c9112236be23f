#pragma once
// Control and key names are matched without regard to case, as hand-written maps spell them
// either way ("leftCtrl", "LeftCtrl").

#include <cctype>
#include <string_view>

namespace Engine::NameMatch {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace Engine::NameMatch
