/*
 * Lets the console save or describe the world in play. Each command rejects arguments, then gets
 * the manager through LoadedWorld, which turns a missing or uninitialized one into a console
 * error, and prints a single line of named fields.
 */
#include "game/core/SaveCommands.h"

#include "engine/console/ConsoleError.h"
#include "game/core/SaveDataManager.h"

namespace Qub {

namespace {

SaveDataManager& LoadedWorld() {
  // Looked up on each run, because the manager belongs to the game scene while the commands stay
  // registered.
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr || !save->isInit) throw Engine::ConsoleError("no world is loaded");
  return *save;
}

Engine::Task<void> Save(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const SaveDataManager::Report report = LoadedWorld().SaveData();
  if (!report.ok) throw Engine::ConsoleError(report.error);
  console.Print(Engine::ConsoleLine("save")
                    .Add("file", report.file.string())
                    .Add("bytes", report.bytes)
                    .Add("ms", report.ms));
  // Nothing here waits; the co_return is what makes this function a coroutine returning a Task.
  co_return;
}

Engine::Task<void> World(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const SaveDataManager& save = LoadedWorld();
  console.Print(Engine::ConsoleLine("world")
                    .Add("name", save.saveAllData.worldInfo.name)
                    .Add("seed", save.saveAllData.worldInfo.seed)
                    .Add("file", save.FilePath().string()));
  co_return;
}

}  // namespace

void SaveCommands::Register(Engine::Console& console) {
  // The handlers keep this pointer, so the console has to outlive them.
  const Engine::Console* c = &console;
  console.Register("save", "save", "writes the world now",
                   [c](Engine::ConsoleArgs args) { return Save(*c, std::move(args)); });
  console.Register("world", "world", "prints the loaded world's name, seed and file",
                   [c](Engine::ConsoleArgs args) { return World(*c, std::move(args)); });
}

}  // namespace Qub
