/*
 * Reads numbers and three-element arrays out of parsed JSON and refuses the values the game cannot
 * use. ToWhole checks whole numbers and ToInt3 runs it once per axis; ToVec3 has its own check for
 * floats. Unusable numbers are thrown as other_error and wrong shapes as type_error, and WholeOr
 * and Int3Or rely on that split: they catch the first and let the second reach the caller.
 */
#include "game/data/SaveJson.h"

#include <fmt/format.h>

#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto SaveDataManagerLog = Lumo::GameLog("SaveDataManager");

}  // namespace

namespace Qub {
namespace {

[[noreturn]] void Unusable(const nlohmann::json& json, std::string_view what) {
  throw nlohmann::json::other_error::create(501, fmt::format("{} is {}", json.dump(), what), &json);
}

void LogReplaced(std::string_view where, const std::exception& why, std::string_view fallback) {
  SaveDataManagerLog.Warn(fmt::format("{}: {}; using {}", where, why.what(), fallback));
}

}  // namespace

std::int64_t SaveJson::ToWhole(const nlohmann::json& json, std::int64_t low, std::int64_t high) {
  if (json.is_number_integer()) {
    // A uint64 beyond int64 reads as negative through get<int64_t>: compare it unsigned.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
      Unusable(json, "out of range");
    const std::int64_t value = json.get<std::int64_t>();
    if (value < low || value > high) Unusable(json, "out of range");
    return value;
  }
  if (json.is_number_float()) {
    const double value = json.get<double>();
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high))) Unusable(json, "out of range");
    // Accepts 3.0 as 3 and refuses 2.5.
    if (value != std::floor(value)) Unusable(json, "not a whole number");
    return static_cast<std::int64_t>(value);
  }
  throw nlohmann::json::type_error::create(302, "a number is needed, not " + std::string(json.type_name()), &json);
}

Engine::Int3 SaveJson::ToInt3(const nlohmann::json& json) {
  Expect3(json);
  // Farthest is 1,000,000, so a value that ToWhole lets through fits an int and the cast loses
  // nothing.
  const auto axis = [&](int i) { return static_cast<int>(ToWhole(json[static_cast<std::size_t>(i)], -Farthest, Farthest)); };
  return {axis(0), axis(1), axis(2)};
}

Engine::Vec3 SaveJson::ToVec3(const nlohmann::json& json) {
  Expect3(json);
  Engine::Vec3 v;
  for (int i = 0; i < 3; ++i) {
    const nlohmann::json& axis = json[static_cast<std::size_t>(i)];
    if (!axis.is_number())
      throw nlohmann::json::type_error::create(302, "a number is needed, not " + std::string(axis.type_name()), &axis);
    const double value = axis.get<double>();
    // A double such as 1e300 is finite but would overflow the float below; the 1e6 limit keeps the
    // cast in range.
    if (!std::isfinite(value) || std::abs(value) > 1e6) Unusable(axis, "not a usable direction");
    v[i] = static_cast<float>(value);
  }
  return v;
}

std::int64_t SaveJson::WholeOr(const nlohmann::json& json, std::int64_t low, std::int64_t high, std::int64_t fallback,
                               std::string_view where) {
  try {
    // A string or null throws type_error, which is not caught here: the caller sees the wrong
    // shape, not the fallback.
    return ToWhole(json, low, high);
  } catch (const nlohmann::json::other_error& error) {
    LogReplaced(where, error, std::to_string(fallback));
    return fallback;
  }
}

Engine::Int3 SaveJson::Int3Or(const nlohmann::json& json, Engine::Int3 fallback, std::string_view where) {
  try {
    return ToInt3(json);
  } catch (const nlohmann::json::other_error& error) {
    LogReplaced(where, error, fmt::format("({}, {}, {})", fallback.x, fallback.y, fallback.z));
    return fallback;
  }
}

}  // namespace Qub
