/*
 * Gives the console a command that lists or changes the worlds of the data folder. Worlds picks
 * the action from the first argument, checks the argument count and calls the matching WorldList
 * operation; the operation does the work, and this code prints the result as console lines. A
 * refusal takes another path: Check throws its reason as a ConsoleError, so no result line is
 * printed.
 */
#include "game/core/WorldListCommands.h"

#include <fmt/format.h>

#include "engine/console/ConsoleError.h"
#include "engine/console/ConsoleLine.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldList.h"
#include "game/core/WorldSaveInfo.h"
#include "game/ui/FileWorldElement.h"

namespace Qub {
namespace {

constexpr std::string_view kUsage =
    "worlds [new NAME [SEED] | rename FILE NAME | copy FILE | delete FILE | trash | restore ID | export FILE ZIP | "
    "import ZIP]";

void Check(const WorldList::Outcome& outcome) {
  if (!outcome) throw Engine::ConsoleError(outcome.error);
}

void PrintAction(const Engine::Console& console, std::string_view action, const WorldList::Outcome& outcome,
                 const WorldList& list) {
  // Must come first: a refused outcome has an empty file, which would leave nothing to look up or
  // print.
  Check(outcome);
  Engine::ConsoleLine line("worlds");
  line.Add("action", std::string(action)).Add("file", outcome.file);
  // Looked up after the change, so a rename prints the new name. This needs outcome.file to be a
  // world file, which is why delete, giving a trash id, and export, giving a zip path, print their
  // own lines.
  if (const auto entry = list.Find(outcome.file)) line.Add("name", entry->name);
  console.Print(line);
}

void List(const Engine::Console& console, const WorldList& list) {
  const auto entries = list.Read();
  for (const WorldList::Entry& entry : entries) {
    Engine::ConsoleLine line("world");
    line.Add("name", entry.name).Add("file", entry.file).Add("state", std::string(WorldList::StateName(entry.state)));
    // Left out when no world info could be read, so whatever parses these lines must not count on
    // a seed.
    if (entry.seed) line.Add("seed", *entry.seed);
    line.Add("size", FileWorldElement::BytesToReadableValue(static_cast<std::int64_t>(entry.bytes)))
        .Add("date", entry.date)
        .Add("screenshot", entry.screenshot != nullptr);
    if (!entry.reason.empty()) line.Add("reason", entry.reason);
    console.Print(line);
  }
  console.Print(Engine::ConsoleLine("worlds").Add("count", entries.size()));
}

void ListTrash(const Engine::Console& console, const WorldList& list) {
  const auto items = list.Trash();
  const auto now = std::chrono::system_clock::now();
  for (const Engine::WorldTrash::Item& item : items) {
    // Shown as whole days, rounded down: 71 hours left print as 2, and 23 hours as 0. The time is
    // read after Trash() has purged, so an item may run out in between; the max keeps the figure
    // from going below 0.
    const auto left = Engine::WorldTrash::KeepFor - (now - item.deleted);
    console.Print(Engine::ConsoleLine("trashed")
                      .Add("id", item.id)
                      .Add("file", item.name)
                      .Add("days-left", std::max<long long>(0, std::chrono::duration_cast<std::chrono::hours>(left).count() / 24)));
  }
  console.Print(Engine::ConsoleLine("worlds").Add("count", items.size()));
}

// The coroutine owns args, taken by value; console is a reference and must outlive the task.
Engine::Task<void> Worlds(const Engine::Console& console, Engine::ConsoleArgs args) {
  const WorldList list(WorldSaveInfo::DataFolder());
  const std::string action = args.Has(0) ? args.Get(0, "ACTION") : "";
  if (action.empty()) {
    List(console, list);
  } else if (action == "new") {
    // The action itself counts as an argument, so 2 to 3 means NAME with or without SEED.
    args.ExpectCount(2, 3);
    // The bounds given to GetInt keep the value within 32 bits, so the cast loses nothing.
    const std::int32_t seed = args.Has(2) ? static_cast<std::int32_t>(args.GetInt(2, "SEED", INT32_MIN, INT32_MAX))
                                          : SaveDataManager::RandomSeed("").seed;
    PrintAction(console, "new", list.Create(args.Get(1, "NAME"), seed), list);
  } else if (action == "rename") {
    args.ExpectCount(3, 3);
    PrintAction(console, "rename", list.Rename(args.Get(1, "FILE"), args.Get(2, "NAME")), list);
  } else if (action == "copy") {
    args.ExpectCount(2, 2);
    PrintAction(console, "copy", list.Copy(args.Get(1, "FILE")), list);
  } else if (action == "delete") {
    args.ExpectCount(2, 2);
    const WorldList::Outcome outcome = list.Delete(args.Get(1, "FILE"));
    Check(outcome);
    console.Print(Engine::ConsoleLine("worlds").Add("action", "delete").Add("file", args.Get(1, "FILE")).Add("trash", outcome.file));
  } else if (action == "trash") {
    args.ExpectCount(1, 1);
    ListTrash(console, list);
  } else if (action == "restore") {
    args.ExpectCount(2, 2);
    PrintAction(console, "restore", list.Restore(args.Get(1, "ID")), list);
  } else if (action == "export") {
    args.ExpectCount(3, 3);
    const WorldList::Outcome outcome = list.Export(args.Get(1, "FILE"), args.Get(2, "ZIP"));
    Check(outcome);
    console.Print(Engine::ConsoleLine("worlds").Add("action", "export").Add("file", args.Get(1, "FILE")).Add("zip", outcome.file));
  } else if (action == "import") {
    args.ExpectCount(2, 2);
    PrintAction(console, "import", list.Import(args.Get(1, "ZIP")), list);
  } else {
    args.Fail(fmt::format("unknown action \"{}\"", action));
  }
  // Nothing is awaited above; this statement is what makes the function a coroutine that can
  // return a Task.
  co_return;
}

}  // namespace

void WorldListCommands::Register(Engine::Console& console) {
  // The handler keeps this pointer, so the console must outlive the registered command. Worlds
  // holds its parameters in its own frame and does not need the lambda once it has been called.
  const Engine::Console* c = &console;
  console.Register("worlds", std::string(kUsage), "lists the worlds of the data folder, or changes one",
                   [c](Engine::ConsoleArgs args) { return Worlds(*c, std::move(args)); });
}

}  // namespace Qub
