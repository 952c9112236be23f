/*
 * Gives the game one shared input object, the middle of the screen, a parser for integer triples
 * and a search for a random place to stand. The helpers do not call one another, and only Input
 * keeps an object between calls. The search takes its random source and its view of the blocks as
 * arguments, so it needs no world of its own.
 */
#include "game/tables/Utility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "game/blocks/Block.h"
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
  // The loop stops at the third part, so "1,2,3,4" yields 1, 2 and 3, while "1,2" runs out of
  // commas with two parts and is refused below.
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

std::optional<Engine::Vec3> Utility::GetWorldRandomPosition(Engine::Vec3 center, float minRadius, float maxRadius,
                                                            bool canInWater, Engine::Random& random,
                                                            const BlockAt& blockAt, int height) {
  for (int attempt = 0; attempt < kStandingPlaceTries; ++attempt) {
    // A uniform point on the unit sphere: uniform height, uniform angle round the axis.
    const float dy = random.Range(-1, 1);
    const float angle = random.Range(0, 2 * glm::pi<float>());
    // flat is the horizontal share of the drawn direction: a dy of 0.6 leaves 0.8, so a radius of
    // 10 ends 8 away from center.
    const float flat = std::sqrt(std::max(0.0f, 1 - dy * dy));
    const float r = random.Range(minRadius, maxRadius);
    const float x = center.x + flat * std::cos(angle) * r;
    const float z = center.z + flat * std::sin(angle) * r;
    Engine::Int3 p(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(center.y)),
                   static_cast<int>(std::floor(z)));
    // The first cell decides the direction for the whole scan. From an open cell at 12 above a
    // solid one at 9 the loop stops at 9, and the step back up gives 10.
    const bool open = blockAt(p)->IsTransparent();
    // Bounded by the world: a hole through the bottom or a column solid to the top has no place.
    while ((open ? p.y >= 0 : p.y < height) && blockAt(p)->IsTransparent() == open) p.y += open ? -1 : 1;
    // Leaving the world ends the call at once; only landing in water costs a further try.
    if (open ? p.y < 0 : p.y >= height) return std::nullopt;
    if (open) ++p.y;
    if (!canInWater && blockAt(p)->ID == Block::Water) continue;
    return Engine::Vec3(x, static_cast<float>(p.y), z);
  }
  return std::nullopt;
}

}  // namespace Qub
