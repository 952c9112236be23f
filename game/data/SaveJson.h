#pragma once
// The JSON forms of the vectors inside save records: a cell or a direction is an array [x, y, z].
// Readers throw nlohmann::json exceptions for other shapes (the world loader treats that as a
// damaged file). Pure; any thread.

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Qub {

class SaveJson {
public:
  static nlohmann::json FromInt3(const Engine::Int3& v) { return {v.x, v.y, v.z}; }
  static nlohmann::json FromVec3(const Engine::Vec3& v) { return {v.x, v.y, v.z}; }

  static Engine::Int3 ToInt3(const nlohmann::json& json) {
    Expect3(json);
    return {json[0].get<int>(), json[1].get<int>(), json[2].get<int>()};
  }
  static Engine::Vec3 ToVec3(const nlohmann::json& json) {
    Expect3(json);
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
  }

private:
  static void Expect3(const nlohmann::json& json) {
    if (!json.is_array() || json.size() != 3)
      throw nlohmann::json::type_error::create(302, "a vector must be an array of three numbers",
                                               &json);
  }
};

}  // namespace Qub
