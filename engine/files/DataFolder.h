#pragma once
// The persistent-data folder: stored settings, the log and the "Worlds" folder live in it.
// Chosen once at start-up (command line, then QUB_DATA_DIR, then $XDG_DATA_HOME/qub, then
// ~/.local/share/qub) and created on demand, so a fresh install needs no set-up step.

#include <filesystem>
#include <string_view>

namespace Engine {

class DataFolder {
public:
  // Name of the subfolder that holds one file per world.
  static constexpr std::string_view WorldsName = "Worlds";

  // The folder to use: `commandLineDir` when not empty, else the environment's choice (see the
  // top of this file). Always absolute. Reads the environment; main thread, at start-up.
  static std::filesystem::path Choose(std::string_view commandLineDir);

  // A data folder rooted at `root` (not created yet).
  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root; }

  // Creates the folder (and its parents) if missing. False, with an error logged, when it
  // cannot be created. Any thread.
  bool Ensure() const;

  // The "Worlds" folder, created if missing (a failure is logged; the path is returned anyway
  // and later file operations report their own errors). Any thread.
  std::filesystem::path Worlds() const;

private:
  std::filesystem::path root;
};

}  // namespace Engine
