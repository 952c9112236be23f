#pragma once
// A processor changes a binding's or an action's value before the action sees it. Known:
// "ScaleVector2(x=..,y=..)" multiplies each axis (1 when not given), "Scale(factor=..)"
// multiplies the whole value. Pure; any thread.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputModifier.h"

namespace Engine {

class InputProcessor {
public:
  // The processor an entry names; empty, with the reason in error, for an unknown name or
  // parameter.
  static std::optional<InputProcessor> From(const InputModifier& entry, std::string& error);

  Vec2 Apply(Vec2 value) const { return value * scale; }

private:
  explicit InputProcessor(Vec2 factor) : scale(factor) {}
  Vec2 scale;
};

}  // namespace Engine
