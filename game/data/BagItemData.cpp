/*
 * Copies slot lists and turns them into JSON and back. Clone and ToJson are virtual, so the list
 * functions keep a tool's extra state without knowing its type. Reading is tolerant of bad numbers
 * but not of bad structure: the first costs one stack, the second ends the whole read with an
 * exception.
 */
#include "game/data/BagItemData.h"

#include "game/data/ToolItemData.h"

#include <fmt/format.h>

#include <cstdint>

#include "game/data/SaveJson.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto SaveDataManagerLog = Lumo::GameLog("SaveDataManager");

}  // namespace

namespace Qub {

std::shared_ptr<BagItemData> BagItemData::Clone() const {
  return std::make_shared<BagItemData>(*this);
}

nlohmann::json BagItemData::ToJson() const { return {{"id", id}, {"count", count}}; }

BagItemData::Slots BagItemData::CloneSlots(const Slots& slots) {
  Slots copy;
  copy.reserve(slots.size());
  // Copying the pointers alone would leave both lists changing the same stacks.
  for (const auto& slot : slots) copy.push_back(slot ? slot->Clone() : nullptr);
  return copy;
}

nlohmann::json BagItemData::SlotsToJson(const Slots& slots) {
  nlohmann::json json = nlohmann::json::array();
  for (const auto& slot : slots) json.push_back(slot ? slot->ToJson() : nlohmann::json());
  return json;
}

BagItemData::Slots BagItemData::SlotsFromJson(const nlohmann::json& json, std::string_view where) {
  Slots slots;
  int emptied = 0;
  // A value that is not an array throws here, outside the try, and so reaches the caller.
  for (const auto& each : json.get_ref<const nlohmann::json::array_t&>()) {
    if (each.is_null()) {
      slots.push_back(nullptr);
      continue;
    }
    // Only other_error is handled below; a missing "id" or "count" raises a different json
    // exception and passes through.
    try {
      const auto id = static_cast<std::uint32_t>(SaveJson::ToWhole(each.at("id"), 0, MaxId));
      const auto count = static_cast<std::int32_t>(SaveJson::ToWhole(each.at("count"), 0, MaxCount));
      // The presence of this key alone decides that the stack is a tool.
      if (each.contains("durable")) {
        const auto durable = static_cast<std::int32_t>(SaveJson::ToWhole(each.at("durable"), 0, INT32_MAX));
        slots.push_back(std::make_shared<ToolItemData>(id, count, durable));
      } else {
        slots.push_back(std::make_shared<BagItemData>(id, count));
      }
    } catch (const nlohmann::json::other_error&) {
      // The empty slot holds the place, so later stacks keep their index: a bad second stack of
      // three leaves the third at index 2.
      slots.push_back(nullptr);
      ++emptied;
    }
  }
  if (emptied > 0)
    SaveDataManagerLog.Warn(
        fmt::format("{}: {} stacks with unusable ids or counts are left empty", where, emptied));
  return slots;
}

}  // namespace Qub
