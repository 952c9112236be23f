/*
 * Backs the non-template helpers: untagged log lines, colour conversion, colour tags for text and
 * a random light colour. The Colorful overload for Color32 goes through ToFloatColor and the float
 * overload, so both share one rounding and one format.
 */
#include "kit/Common/Utilities.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "kit/Common/GameLog.h"

namespace Lumo {
namespace {

// 150 / 255: the floor of the light colours.
constexpr float kLightFloor = 0.5882353f;

// The kit's door for the texts that name no module.
constexpr Engine::LogTag UntaggedLog = GameLog("");

int ToByte(float channel) {
  // Clamping first keeps each channel within two hex digits; 0.5 gives 127.5, which the default
  // rounding mode takes to the even 128.
  return static_cast<int>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void Utilities::LogText(std::string_view text) { UntaggedLog.Info(text); }

void Utilities::WarnText(std::string_view text) { UntaggedLog.Warn(text); }

void Utilities::ErrorText(std::string_view text) { UntaggedLog.Error(text); }

Engine::Color Utilities::Fade(Engine::Color color, float fade) {
  // Unlike in ToFloatColor, the alpha is stored unclamped.
  color.a = fade;
  return color;
}

Engine::Color Utilities::ToFloatColor(Engine::Color32 color, float alpha) {
  return Engine::Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                       std::clamp(alpha, 0.0f, 1.0f));
}

std::string Utilities::Colorful(std::string_view str, std::string_view colorName) {
  return fmt::format("<color={}>{}</color>", colorName, str);
}

std::string Utilities::Colorful(std::string_view str, Engine::Color color) {
  return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", ToByte(color.r), ToByte(color.g),
                     ToByte(color.b), str);
}

std::string Utilities::Colorful(std::string_view str, Engine::Color32 color) {
  // The alpha passed here has no effect, since the tag carries only red, green and blue.
  return Colorful(str, ToFloatColor(color, 1));
}

Engine::Color Utilities::GetBeautifulColor() {
  const float v = KitRandom::RangeInclusive(kLightFloor, 1.0f);
  // Three places for the full channel times two for the floor one give six cases; v fills the
  // remaining channel, and default handles 5.
  switch (KitRandom::Range(0, 6)) {
    case 0:
      return Engine::Color(1, kLightFloor, v);
    case 1:
      return Engine::Color(1, v, kLightFloor);
    case 2:
      return Engine::Color(kLightFloor, 1, v);
    case 3:
      return Engine::Color(kLightFloor, v, 1);
    case 4:
      return Engine::Color(v, 1, kLightFloor);
    default:
      return Engine::Color(v, kLightFloor, 1);
  }
}

}  // namespace Lumo
