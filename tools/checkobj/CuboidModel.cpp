/*
 * Reads a JSON tree of nodes and flattens it into one list of parts. The text is parsed first,
 * then a recursive walk appends to a single list shared by all levels, which fixes the depth-first
 * order. The first fault ends the walk, and its reason travels back up through a string that Read
 * logs together with the file name. A caller therefore gets the complete list or nothing.
 */
#include "CuboidModel.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto CuboidModelLog = Lumo::GameLog("CuboidModel", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

namespace {

using Json = nlohmann::json;

// Needs exactly three numbers. On failure out may already hold some of them, so the caller has to
// drop the part.
bool ReadVector(const Json& part, const char* key, Engine::Vec3& out) {
  const auto value = part.find(key);
  if (value == part.end() || !value->is_array() || value->size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!(*value)[i].is_number()) return false;
    out[i] = (*value)[i].get<float>();
  }
  return true;
}

// The node's name for messages; "?" when it has none.
std::string NameOf(const Json& node) {
  // For a node that is no object both iterators are node.end(), so the name comes out as "?".
  const auto name = node.is_object() ? node.find("name") : node.end();
  return name != node.end() && name->is_string() ? name->get<std::string>() : "?";
}

// Appends the node's parts, then its children's; false with the reason in error.
bool Collect(const Json& node, const std::string& path, std::vector<ModelPart>& parts, std::string& error) {
  if (!node.is_object()) {
    error = fmt::format("node {} is no object", path);
    return false;
  }
  // Both "parts" and "children" may be absent, and a node with neither adds nothing. If present
  // they must be arrays: even null is an error.
  if (const auto list = node.find("parts"); list != node.end()) {
    if (!list->is_array()) {
      error = fmt::format("\"parts\" of {} is no array", path);
      return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& item = (*list)[i];
      ModelPart part;
      // The order of the tests matters: item is known to be an object with a name before its
      // members are read.
      const bool named = item.is_object() && item.contains("name") && item["name"].is_string();
      if (!named || !ReadVector(item, "centre", part.centre) || !ReadVector(item, "size", part.size)) {
        error = fmt::format("part {} of {} needs a name, a centre and a size", i, path);
        return false;
      }
      part.name = item["name"].get<std::string>();
      parts.push_back(std::move(part));
    }
  }
  if (const auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) {
      error = fmt::format("\"children\" of {} is no array", path);
      return false;
    }
    // The path grows by one name per level, as in "Castle/Tower", and serves the messages only.
    // The child may still be of the wrong type here, which the call itself checks.
    for (const Json& child : *children)
      if (!Collect(child, path + "/" + NameOf(child), parts, error)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ModelPart>> CuboidModel::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    CuboidModelLog.Error(fmt::format("cannot open {}", file.string()));
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const Json root = Json::parse(text.str(), nullptr, false);
  std::vector<ModelPart> parts;
  // Stands for text that does not parse, as Collect is not called then. When Collect fails it
  // replaces this with its own reason.
  std::string error = "the text is no JSON";
  if (root.is_discarded() || !Collect(root, NameOf(root), parts, error)) {
    CuboidModelLog.Error(fmt::format("{}: {}", file.string(), error));
    return std::nullopt;
  }
  return parts;
}

}  // namespace Qub
