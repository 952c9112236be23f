#pragma once
// A world's display name and seed (save entry "WorldInfo"). Plain record; JSON {"seed", "name"}.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/SaveJson.h"

namespace Qub {

class WorldInfo {
public:
  std::int32_t seed = 0;
  std::string name;

  WorldInfo() = default;
  WorldInfo(std::int32_t worldSeed, std::string worldName) : seed(worldSeed), name(std::move(worldName)) {}

  bool operator==(const WorldInfo&) const = default;

  friend void to_json(nlohmann::json& json, const WorldInfo& info) {
    json = {{"seed", info.seed}, {"name", info.name}};
  }
  // Throws nlohmann::json exceptions for another shape.
  friend void from_json(const nlohmann::json& json, WorldInfo& info) {
    // No other seed makes the same world: one the game cannot read damages the file.
    info.seed = static_cast<std::int32_t>(SaveJson::ToWhole(json.at("seed"), INT32_MIN, INT32_MAX));
    info.name = json.at("name").get<std::string>();
  }
};

}  // namespace Qub
