#pragma once
// The JSON forms of the vectors inside save records: a cell or a direction is an array [x, y, z].
// Readers throw nlohmann::json exceptions for other shapes (the world loader treats that as a
// damaged file, or drops the one record), and for numbers that are not what the reader needs (a
// fraction, NaN, beyond the range), so no value the game cannot use reaches it. The *Or readers
// log such a number with where it was and answer the given default instead. Pure; any thread.

#include <cmath>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Qub {

class SaveJson {
public:
  // The farthest a saved position may lie from the origin on any axis (as far as tp goes):
  // farther out, floats no longer tell neighbouring cells apart.
  static constexpr int Farthest = 1'000'000;

  static nlohmann::json FromInt3(const Engine::Int3& v) { return {v.x, v.y, v.z}; }
  static nlohmann::json FromVec3(const Engine::Vec3& v) { return {v.x, v.y, v.z}; }

  // A whole number within [low, high]; throws otherwise.
  static std::int64_t ToWhole(const nlohmann::json& json, std::int64_t low, std::int64_t high);
  // A cell within Farthest on every axis; throws otherwise.
  static Engine::Int3 ToInt3(const nlohmann::json& json);
  // A direction of finite numbers; throws otherwise.
  static Engine::Vec3 ToVec3(const nlohmann::json& json);

  // ToWhole, or fallback (logged with `where`) for a number out of range or not whole.
  static std::int64_t WholeOr(const nlohmann::json& json, std::int64_t low, std::int64_t high,
                              std::int64_t fallback, std::string_view where);
  // ToInt3, or fallback (logged with `where`) for numbers it cannot use.
  static Engine::Int3 Int3Or(const nlohmann::json& json, Engine::Int3 fallback, std::string_view where);

private:
  static void Expect3(const nlohmann::json& json) {
    if (!json.is_array() || json.size() != 3)
      throw nlohmann::json::type_error::create(302, "a vector must be an array of three numbers",
                                               &json);
  }
};

}  // namespace Qub
