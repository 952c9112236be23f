#pragma once
// The persistent-data folder: stored settings, the log and the "Worlds" folder live in it.
// The app chooses it at start-up (--data-dir, QUB_DATA_DIR, $XDG_DATA_HOME/qub or
// ~/.local/share/qub) and passes it in; folders are created on demand, so a fresh install needs
// no set-up step.

#include <filesystem>
#include <string_view>

namespace Engine {

class DataFolder {
public:
  // Name of the subfolder that holds one file per world.
  static constexpr std::string_view WorldsName = "Worlds";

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
