#include "game/tables/Utility.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "game/player/QubInput.h"
#include "kit/Common/MathUtility.h"

namespace Qub {

QubInput& Utility::Input() {
  static QubInput input;
  return input;
}

Engine::Int2 Utility::ScreenCenter() { return Engine::Renderer::GetScreenSize() / 2; }

Engine::Int3 Utility::ParseVector3Int(std::string_view text) {
  const auto trimmable = [](char c) {
    return c == '(' || c == ')' || std::isspace(static_cast<unsigned char>(c)) != 0;
  };
  while (!text.empty() && trimmable(text.front())) text.remove_prefix(1);
  while (!text.empty() && trimmable(text.back())) text.remove_suffix(1);
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; parts.size() < 3;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 3)
    throw std::invalid_argument("ParseVector3Int: \"" + std::string(text) +
                                "\" has fewer than three parts");
  return {Lumo::MathUtility::Parse<std::int32_t>(parts[0]),
          Lumo::MathUtility::Parse<std::int32_t>(parts[1]),
          Lumo::MathUtility::Parse<std::int32_t>(parts[2])};
}

}  // namespace Qub
