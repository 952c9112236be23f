#pragma once
// Which world file the game scene plays, and names for new ones. The menu (or the command line)
// sets `file` before it loads the game scene; it stays while the game scene is reloaded (a
// revive plays the same world, whatever was accessed last) and the menu scene clears it.
// Main thread.

#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/WorldInfo.h"

namespace Qub {

class WorldSaveInfo {
public:
  // The chosen world file; empty until chosen.
  static inline std::optional<std::filesystem::path> file;
  // The name and seed a world gets when the chosen file does not exist yet; empty means the
  // default world ("My World", random seed). Cleared once the save manager has opened the world.
  static inline std::optional<WorldInfo> newWorldInfo;
  // True when newWorldInfo's seed was asked for (--seed) rather than drawn: a world that
  // already exists keeps its saved seed and warns that this one is ignored. Cleared with
  // newWorldInfo.
  static inline bool seedAskedFor = false;

  // Sets the persistent-data folder the "Worlds" folder lives in (the app, at start).
  static void SetDataFolder(std::filesystem::path root);

  // The persistent-data folder.
  static const std::filesystem::path& DataFolder() { return dataFolder; }
  // The data folder joined with "Worlds".
  static std::filesystem::path DirectoryName();
  // `file`, chosen by GetLastAccessFile when empty.
  static std::filesystem::path File();
  // The full path of File().
  static std::filesystem::path Path();

  // The world played when none was chosen: the most recently accessed world file (for equal
  // times the last in listing order), or "My World" when there is none. Logs the choice.
  static std::filesystem::path GetLastAccessFile();

  // A fresh world file name in DirectoryName (created if missing); the file itself is not made.
  static std::filesystem::path CreateNewFileInfo();

  // The name CreateNewFileInfo derives from a tick count: low 32 bits XOR the high 32 bits with
  // their two top bits cleared, as signed decimal text. Pure.
  static std::string NameFromTicks(std::int64_t ticks);

private:
  static inline std::filesystem::path dataFolder;
};

}  // namespace Qub
