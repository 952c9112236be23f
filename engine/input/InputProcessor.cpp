/*
 * Builds a multiplier per axis from a parsed entry: From picks the processor by name, takes 1 for
 * missing parameters, and then turns away a parameter that processor does not know.
 */
#include "engine/input/InputProcessor.h"

namespace Engine {

std::optional<InputProcessor> InputProcessor::From(const InputModifier& entry, std::string& error) {
  std::optional<std::string> unknown;
  std::optional<InputProcessor> processor;
  if (entry.Is("ScaleVector2")) {
    unknown = entry.FindUnknown({"x", "y"});
    processor = InputProcessor(Vec2(entry.Get("x", 1), entry.Get("y", 1)));
  } else if (entry.Is("Scale")) {
    unknown = entry.FindUnknown({"factor"});
    processor = InputProcessor(Vec2(entry.Get("factor", 1)));
  } else {
    error = "no processor is called \"" + entry.name + "\"";
    return std::nullopt;
  }
  // Without this check a misspelt parameter would silently leave its scale at 1.
  if (unknown) {
    error = entry.name + " has no parameter \"" + *unknown + "\"";
    return std::nullopt;
  }
  return processor;
}

}  // namespace Engine
