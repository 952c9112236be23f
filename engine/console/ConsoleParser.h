#pragma once
// Splits console text into commands and their words. Commands end at ';' or a new line; words
// are separated by blanks; double quotes keep blanks, ';' and new lines inside a word; \" and
// \\ (and \n, \r, \t) are escapes inside quotes and out, and a backslash before anything else
// is kept; a '#' that starts a command comments out the rest of the line; empty commands are
// dropped. Pure functions, any thread.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ConsoleCommandLine {
  std::vector<std::string> words;  // words[0] is the command name; never empty
  int line = 1;                    // line of the text where the command starts
};

struct ConsoleParseResult {
  std::vector<ConsoleCommandLine> commands;
  std::string error;  // empty when the whole text parsed
  int errorLine = 0;

  bool Ok() const { return error.empty(); }
};

class ConsoleParser {
public:
  // Parses the whole text; on an error (an unclosed quote) no commands are returned.
  static ConsoleParseResult Parse(std::string_view text);
};

}  // namespace Engine
