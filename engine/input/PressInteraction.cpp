/*
 * Turns one parsed modifier entry into a checked press setting, testing the name first, then the
 * parameter names, then the values; the first failure fills error and returns empty.
 */
#include "engine/input/PressInteraction.h"

#include <fmt/format.h>

namespace Engine {

std::optional<PressInteraction> PressInteraction::From(const InputModifier& entry, std::string& error) {
  if (!entry.Is("Press")) {
    error = "no interaction is called \"" + entry.name + "\"";
    return std::nullopt;
  }
  if (const auto unknown = entry.FindUnknown({"pressPoint", "behavior"})) {
    error = "Press has no parameter \"" + *unknown + "\"";
    return std::nullopt;
  }
  PressInteraction press;
  press.pressPoint = entry.Get("pressPoint", kDefaultPressPoint);
  const float behavior = entry.Get("behavior", 0);
  // Only the three exact values reach the cast to Behavior; NaN equals none of them and is
  // refused.
  if (behavior != 0 && behavior != 1 && behavior != 2) {
    error = fmt::format("Press has no behavior {}", behavior);
    return std::nullopt;
  }
  // Negated so that a NaN press point, which fails every comparison, is refused too.
  if (!(press.pressPoint > 0)) {
    error = fmt::format("Press needs a press point above 0, not {}", press.pressPoint);
    return std::nullopt;
  }
  press.behavior = static_cast<Behavior>(int(behavior));
  return press;
}

}  // namespace Engine

