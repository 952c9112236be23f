/*
 * Builds a module's log line: the prefix in the chosen form, the text, then optional colour and
 * bold markup around both, which Log::RenderMarkup can render or strip.
 */
#include "engine/log/LogTag.h"

#include <fmt/format.h>

namespace Engine {
namespace {

std::string_view LevelColour(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "#FFFF00";
    case LogLevel::Error: return "#FF0000";
    case LogLevel::Debug:
    case LogLevel::Info: break;
  }
  return "#FFFFFF";
}

}  // namespace

std::string LogTag::Line(LogLevel level, std::string_view text) const {
  std::string line;
  if (!moduleName.empty()) {
    switch (prefixForm) {
      case Form::Colon: line = fmt::format("[{}]: ", moduleName); break;
      case Form::Space: line = fmt::format("[{}] ", moduleName); break;
      case Form::Plain: line = fmt::format("{}: ", moduleName); break;
    }
  }
  // For the name Net, Form::Colon and the text "down", line is now "[Net]: down".
  line += text;
  if (lineColour == Colour::None) return line;
  return fmt::format("<color={}><b>{}</b></color>", LevelColour(level), line);
}

}  // namespace Engine
