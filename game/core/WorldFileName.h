#pragma once
// World names and the file names made from them. A world's name is any text a player types that
// fits (CleanName); its file name is made from it safely (FromName), never taken raw, so no name
// can reach outside the "Worlds" folder, clash with the world's side files or be refused by
// another file system later. Pure, except Unique, which looks at the folder.

#include <optional>
#include <string>
#include <string_view>

#include "engine/files/WorldFolder.h"

namespace Qub {

class WorldFileName {
public:
  // The longest world name, in characters (code points).
  static constexpr std::size_t MaxNameCharacters = 48;
  // The longest file name FromName makes, in bytes: room for Unique's " (N)".
  static constexpr std::size_t MaxFileBytes = 96;
  // The file name of a world whose name keeps nothing usable.
  static constexpr std::string_view Fallback = "World";

  // The name as the world keeps it: control characters become blanks, runs of blanks one blank,
  // no blank at either end. Empty, with the reason in *reason, when it is not UTF-8, holds
  // nothing but blanks or is longer than MaxNameCharacters.
  static std::optional<std::string> CleanName(std::string_view text, std::string* reason);

  // A file name for the world name: letters of any script, digits, blanks, '-', '_', '(' and ')'
  // are kept and every other character becomes '_'; no blank or '_' at either end; at most
  // MaxFileBytes; names the file systems of phones and desktops reserve, and names of
  // a world's side files, get a '_'. Always a
  // valid WorldFolder name.
  static std::string FromName(std::string_view name);

  // FromName(name), or that with " (2)", " (3)", ... added: the first that no world of the folder
  // takes (WorldFolder::IsTaken).
  static std::string Unique(const Engine::WorldFolder& folder, std::string_view name);
};

}  // namespace Qub
