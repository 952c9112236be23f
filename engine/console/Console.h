#pragma once
// The console's command registry and its output. A command has a name, a usage line, a one-line
// help text and a body: a task that reads its arguments, may wait across frames, prints its
// result line and fails by throwing a ConsoleError. ConsoleRunner runs them one after another.
// Tests make consoles of their own; the game uses Main(). Main thread only.

#include "engine/console/ConsoleArgs.h"
#include "engine/console/ConsoleLine.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Console {
public:
  // A command body. It gets its arguments by value because it runs across frames.
  using Handler = std::function<Task<void>(ConsoleArgs args)>;
  // Receives every output line, without a line end.
  using Output = std::function<void(std::string_view line)>;

  struct Command {
    std::string name;
    std::string usage;  // e.g. "wait frames N | wait seconds S"
    std::string help;
    Handler run;
  };

  explicit Console(Output output = {});

  // The process-wide console the application runs: game code registers its commands here
  // (and removes them before what they capture goes). The application sets its output.
  static Console& Main();

  // Replaces where output lines go; an empty output drops them.
  void SetOutput(Output out) { output = std::move(out); }

  // Adds a command, replacing one of the same name (with a warning in the log).
  void Register(std::string name, std::string usage, std::string help, Handler run);
  // Removes a command; false when there was none. Owners of commands that capture scene state
  // remove them before that state goes.
  bool Unregister(std::string_view name);
  // The command, or nullptr. The pointer lives until the command is registered again or removed.
  const Command* Find(std::string_view name) const;
  // Every command, sorted by name; pointers as for Find.
  std::vector<const Command*> Commands() const;

  void Print(std::string_view line) const;
  void Print(const ConsoleLine& line) const { Print(line.Text()); }
  // Prints `error command=NAME reason="..."`.
  void PrintError(std::string_view command, std::string_view reason) const;

private:
  Output output;
  std::map<std::string, Command, std::less<>> commands;
};

}  // namespace Engine
