/*
 * Keeps commands in a map sorted by name and sends lines through one replaceable output function.
 * Nothing here runs a command's body; callers reach it through the pointers that Find and Commands
 * return.
 */
#include "engine/console/Console.h"

#include "engine/log/Log.h"

#include <fmt/format.h>

namespace Engine {

Console::Console(Output out) : output(std::move(out)) {}

Console& Console::Main() {
  static Console console;
  return console;
}

void Console::Register(std::string name, std::string usage, std::string help, Handler run) {
  if (commands.contains(name)) Log::Warn(fmt::format("console: command \"{}\" registered again", name));
  // The name is copied here because the next line moves it into the map as the key.
  Command command{name, std::move(usage), std::move(help), std::move(run)};
  commands.insert_or_assign(std::move(name), std::move(command));
}

bool Console::Unregister(std::string_view name) {
  auto it = commands.find(name);
  if (it == commands.end()) return false;
  commands.erase(it);
  return true;
}

const Console::Command* Console::Find(std::string_view name) const {
  auto it = commands.find(name);
  return it == commands.end() ? nullptr : &it->second;
}

std::vector<const Console::Command*> Console::Commands() const {
  std::vector<const Command*> list;
  list.reserve(commands.size());
  // Pointers to map entries stay valid while other commands come and go.
  for (const auto& [name, command] : commands) list.push_back(&command);
  return list;
}

void Console::Print(std::string_view line) const {
  // Calling an empty std::function would throw, so without an output the line is dropped.
  if (output) output(line);
}

void Console::PrintError(std::string_view command, std::string_view reason) const {
  Print(ConsoleLine("error").Add("command", command).AddText("reason", reason));
}

}  // namespace Engine
