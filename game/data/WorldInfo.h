#pragma once
// A world's display name and seed (save entry "WorldInfo"). Plain record; JSON {"seed", "name"}.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Qub {

class WorldInfo {
public:
  std::int32_t seed = 0;
  std::string name;

  WorldInfo() = default;
  WorldInfo(std::int32_t seed, std::string name) : seed(seed), name(std::move(name)) {}

  bool operator==(const WorldInfo&) const = default;

  friend void to_json(nlohmann::json& json, const WorldInfo& info) {
    json = {{"seed", info.seed}, {"name", info.name}};
  }
  // Throws nlohmann::json exceptions for another shape.
  friend void from_json(const nlohmann::json& json, WorldInfo& info) {
    info.seed = json.at("seed").get<std::int32_t>();
    info.name = json.at("name").get<std::string>();
  }
};

}  // namespace Qub
