#pragma once
// A structure file: JSON {"entries":[{"x":..,"y":..,"z":..,"value":..},...]}, one entry per
// block in the order written, UTF-8 without white space. Converts to and from the ordered
// offset -> block id map the structures use. Plain data; any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/structure/IStructure.h"
#include "game/world/structure/SerializableEntry.h"

namespace Qub {

class SerializableDictionary {
public:
  std::vector<SerializableEntry> entries;

  SerializableDictionary() = default;
  // One entry per pair of dictionary, in its order.
  explicit SerializableDictionary(const StructureBlocks& dictionary);

  // The entries as a map in array order; nullopt, logged with the position, when a position
  // appears twice (the file is then unusable as a whole).
  std::optional<StructureBlocks> ToDictionary() const;

  // The file text: members in the order entries, x, y, z, value, without white space.
  std::string ToJson() const;
  // The structure file in text; nullopt, logged with source (a file or asset name), when the
  // text is no JSON object or a member has the wrong type or range. Missing members read as
  // zero and a missing entries array as empty; other members are ignored.
  static std::optional<SerializableDictionary> FromJson(std::string_view text, std::string_view source);
};

}  // namespace Qub
