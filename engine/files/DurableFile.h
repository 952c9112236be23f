#pragma once
// Crash-safe file writes. A file is replaced by writing a temporary beside it, flushing it to
// disk, renaming it into place and flushing the folder, so after a crash a reader finds either
// the old or the new content, never a mix or an empty file.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class DurableFile {
public:
  // Suffix of the temporary written beside the target; world listings skip names holding it.
  static constexpr std::string_view TempSuffix = ".tmp";

  // Creates or replaces `path` with `content` through "<path>.tmp". On failure returns false,
  // leaves the old file untouched and puts the reason in *error (when given). Any thread; one
  // writer per path at a time.
  static bool Replace(const std::filesystem::path& path, std::string_view content,
                      std::string* error);

  // Flushes the data of an existing file to disk. False (with the reason) on failure. Any thread.
  static bool SyncFile(const std::filesystem::path& path, std::string* error);

  // Flushes a folder's entries to disk, making renames, creations and removals in it durable.
  // False (with the reason) on failure. Any thread.
  static bool SyncFolder(const std::filesystem::path& folder, std::string* error);
};

}  // namespace Engine
