#pragma once
// One entry of the lists that action documents write for processors, interactions and
// composites: a name with optional numeric parameters, "ScaleVector2(x=5,y=5)",
// "Press(pressPoint=1.401298E-45,behavior=2)", "2DVector". A list separates entries by commas
// outside brackets: "ScaleVector2(x=2,y=2),Scale(factor=3)". Names and parameter names match
// without regard to case; what a name means is up to the reader (InputProcessor,
// PressInteraction, the 2D vector composite). Pure; any thread.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct InputModifier {
  std::string name;
  std::vector<std::pair<std::string, float>> parameters;  // in written order

  // The entries of a list; an empty or blank list gives none. Empty for a malformed list (a
  // missing name or bracket, a parameter without "=", a value that is no number).
  static std::optional<std::vector<InputModifier>> ParseList(std::string_view text);
  // One entry alone; empty when text is not exactly one well-formed entry.
  static std::optional<InputModifier> Parse(std::string_view text);

  bool Is(std::string_view other) const;
  // The parameter's value, or fallback when it is not given.
  float Get(std::string_view parameter, float fallback) const;
  // The first parameter whose name is none of known; empty when all are known.
  std::optional<std::string> FindUnknown(std::initializer_list<std::string_view> known) const;
};

}  // namespace Engine
