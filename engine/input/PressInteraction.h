#pragma once
// The press interaction, "Press(pressPoint=..,behavior=..)": a control counts as pressed from
// pressPoint on (0.5 when not given), and behavior says when the action performs:
//   0 PressOnly        started and performed on press, canceled on release
//   1 ReleaseOnly      started on press, performed on release
//   2 PressAndRelease  started and performed on press, performed again on release
// A Button action without an interaction acts as PressOnly at 0.5. Pure; any thread.

#include <optional>
#include <string>

#include "engine/input/InputModifier.h"

namespace Engine {

struct PressInteraction {
  enum class Behavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };
  static constexpr float kDefaultPressPoint = 0.5f;

  float pressPoint = kDefaultPressPoint;
  Behavior behavior = Behavior::PressOnly;

  // The interaction an entry names; empty, with the reason in error, for another name, an
  // unknown parameter, a behaviour other than 0, 1 or 2, or a press point that is not above 0.
  static std::optional<PressInteraction> From(const InputModifier& entry, std::string& error);
};

}  // namespace Engine
