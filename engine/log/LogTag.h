#pragma once
// The one door to the log for a module: a tag names the module at the start of each line and
// says how its lines are dressed, so no call site types the prefix by hand. A module keeps one
// tag as a constant. Any thread.

#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace Engine {

class LogTag {
public:
  enum class Form {
    Colon,  // "[Name]: text"
    Space,  // "[Name] text"
    Plain,  // "Name: text"
  };
  enum class Colour {
    None,     // the text as it is
    ByLevel,  // wrapped in bold colour markup: white for info and debug, yellow, red
  };

  // An empty name writes the text with no prefix.
  constexpr explicit LogTag(std::string_view name, Form form = Form::Colon,
                            Colour colour = Colour::None)
      : moduleName(name), prefixForm(form), lineColour(colour) {}

  // The line as the log receives it.
  std::string Line(LogLevel level, std::string_view text) const;

  void Write(LogLevel level, std::string_view text) const { Log::Write(level, Line(level, text)); }
  void Debug(std::string_view text) const { Write(LogLevel::Debug, text); }
  void Info(std::string_view text) const { Write(LogLevel::Info, text); }
  void Warn(std::string_view text) const { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) const { Write(LogLevel::Error, text); }

private:
  std::string_view moduleName;
  Form prefixForm;
  Colour lineColour;
};

}  // namespace Engine
