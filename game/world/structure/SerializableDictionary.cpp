/*
 * Converts structure blocks between the in-memory list and JSON text. Reading runs in two stages:
 * FromJson checks syntax, types and number ranges through ReadEntries and ReadInteger, and
 * ToDictionary then checks that no position repeats. Either stage yields its whole result or
 * nullopt. Writing goes from the constructor to ToJson with no check for repeats. Entry order is
 * kept in both directions.
 */
#include "game/world/structure/SerializableDictionary.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "game/blocks/Int3Hash.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto SerializableDictionaryLog =
    Lumo::GameLog("SerializableDictionary", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

namespace {

using Json = nlohmann::json;

// A member that must hold an integer in [lo, hi]; missing reads as zero.
template <class T>
bool ReadInteger(const Json& entry, const char* key, T& out, std::string& error) {
  const auto member = entry.find(key);
  if (member == entry.end()) {
    out = 0;
    return true;
  }
  // The parser stores a non-negative integer as unsigned, so the first branch needs only the upper
  // bound and negatives reach the second. For value, 4294967295 passes and 4294967296 fails; -1
  // passes for x but fails for value, whose minimum is 0. A number written as 1.0 is a float and
  // fails too.
  const bool inRange =
      member->is_number_unsigned()
          ? member->template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
          : member->is_number_integer() &&
                member->template get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                member->template get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max());
  if (!inRange) {
    error = fmt::format("\"{}\" is {}, not an integer of its range", key, member->dump());
    return false;
  }
  out = member->template get<T>();
  return true;
}

// The entries of a parsed file into out; false with the reason in error.
bool ReadEntries(const Json& file, std::vector<SerializableEntry>& out, std::string& error) {
  if (file.is_discarded() || !file.is_object()) {
    error = "the text is no JSON object";
    return false;
  }
  const auto list = file.find("entries");
  if (list == file.end()) return true;
  if (!list->is_array()) {
    error = "\"entries\" is no array";
    return false;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    SerializableEntry entry;
    if (!item.is_object()) {
      error = fmt::format("entry {} is no object", i);
      return false;
    }
    if (!ReadInteger(item, "x", entry.x, error) || !ReadInteger(item, "y", entry.y, error) ||
        !ReadInteger(item, "z", entry.z, error) || !ReadInteger(item, "value", entry.value, error)) {
      // The new text is formatted in full before the assignment, so error can be both input and
      // output: the member's message gains its entry index.
      error = fmt::format("entry {}: {}", i, error);
      return false;
    }
    out.push_back(entry);
  }
  return true;
}

}  // namespace

SerializableDictionary::SerializableDictionary(const StructureBlocks& dictionary) {
  entries.reserve(dictionary.size());
  for (const auto& [position, id] : dictionary) entries.push_back({position.x, position.y, position.z, id});
}

std::optional<StructureBlocks> SerializableDictionary::ToDictionary() const {
  StructureBlocks dictionary;
  dictionary.reserve(entries.size());
  std::unordered_set<Engine::Int3, Int3Hash> seen;
  for (const SerializableEntry& entry : entries) {
    // StructureBlocks is a plain vector and would accept a repeat, so the set does the check: with
    // (1, 0, 2) listed twice, the second insert reports false and the whole list is dropped.
    if (!seen.insert(entry.GetKey()).second) {
      SerializableDictionaryLog.Error(
          fmt::format("the position ({}, {}, {}) appears twice", entry.x, entry.y, entry.z));
      return std::nullopt;
    }
    dictionary.push_back({entry.GetKey(), entry.value});
  }
  return dictionary;
}

std::string SerializableDictionary::ToJson() const {
  // ordered_json keeps the members in the order they are added.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SerializableEntry& entry : entries) {
    nlohmann::ordered_json item;
    item["x"] = entry.x;
    item["y"] = entry.y;
    item["z"] = entry.z;
    item["value"] = entry.value;
    list.push_back(std::move(item));
  }
  nlohmann::ordered_json file;
  file["entries"] = std::move(list);
  return file.dump();
}

std::optional<SerializableDictionary> SerializableDictionary::FromJson(std::string_view text,
                                                                       std::string_view source) {
  SerializableDictionary dictionary;
  std::string error;
  // The last argument turns parse exceptions off: malformed text comes back as a discarded value,
  // which ReadEntries reports as an error. Entries read before a bad one are lost with the local
  // dictionary.
  if (!ReadEntries(Json::parse(text, nullptr, false), dictionary.entries, error)) {
    SerializableDictionaryLog.Error(fmt::format("{} is no structure file: {}", source, error));
    return std::nullopt;
  }
  return dictionary;
}

}  // namespace Qub
