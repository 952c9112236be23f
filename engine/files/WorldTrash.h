#pragma once
// Deleted worlds, kept for KeepFor in the "Trash" folder of the data folder so that a deletion
// can be taken back. A trashed world is its file (with its side files) moved there and renamed
// "<seconds>-<name>", <seconds> being the Unix time of the deletion; that name is the item's id.
// Items older than KeepFor are removed for good by Purge.
//
// Main thread (or any single thread that owns no open SaveFile of the worlds involved).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/WorldFolder.h"

namespace Engine {

class WorldTrash {
public:
  static constexpr std::string_view FolderName = "Trash";
  static constexpr std::chrono::hours KeepFor{24 * 30};

  using TimePoint = WorldFolder::TimePoint;

  struct Item {
    std::string id;    // the file name in the trash
    std::string name;  // the world's file name before it was deleted
    TimePoint deleted;
  };

  // The trash at `folder` (created on the first Put).
  explicit WorldTrash(std::filesystem::path folder);

  const std::filesystem::path& Path() const { return folder; }

  // Moves world `name` of `worlds` into the trash; its id, or empty (logged) when the world is
  // missing, held by a process or cannot be moved.
  std::optional<std::string> Put(const WorldFolder& worlds, std::string_view name, TimePoint now) const;

  // The items, newest first.
  std::vector<Item> List() const;

  // The item with this id; empty when there is none.
  std::optional<Item> Find(std::string_view id) const;

  // Moves item `id` back into `worlds` as `name`, which must be free (WorldFolder::IsTaken).
  // False, logged, when either does not hold or the move fails.
  bool Restore(std::string_view id, const WorldFolder& worlds, std::string_view name) const;

  // Removes every item deleted more than KeepFor before `now`; the number removed.
  int Purge(TimePoint now) const;

  // The id of a world `name` deleted at `deleted`. Pure.
  static std::string IdOf(std::string_view name, TimePoint deleted);
  // The item an id stands for; empty when it is no id. Pure.
  static std::optional<Item> Parse(std::string_view id);

private:
  std::filesystem::path folder;
};

}  // namespace Engine
