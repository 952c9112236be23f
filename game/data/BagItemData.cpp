#include "game/data/BagItemData.h"

#include "game/data/ToolItemData.h"

namespace Qub {

std::shared_ptr<BagItemData> BagItemData::Clone() const {
  return std::make_shared<BagItemData>(*this);
}

nlohmann::json BagItemData::ToJson() const { return {{"id", id}, {"count", count}}; }

BagItemData::Slots BagItemData::CloneSlots(const Slots& slots) {
  Slots copy;
  copy.reserve(slots.size());
  for (const auto& slot : slots) copy.push_back(slot ? slot->Clone() : nullptr);
  return copy;
}

nlohmann::json BagItemData::SlotsToJson(const Slots& slots) {
  nlohmann::json json = nlohmann::json::array();
  for (const auto& slot : slots) json.push_back(slot ? slot->ToJson() : nlohmann::json());
  return json;
}

BagItemData::Slots BagItemData::SlotsFromJson(const nlohmann::json& json) {
  Slots slots;
  for (const auto& each : json.get_ref<const nlohmann::json::array_t&>()) {
    if (each.is_null()) {
      slots.push_back(nullptr);
    } else if (each.contains("durable")) {
      slots.push_back(std::make_shared<ToolItemData>(each.at("id").get<std::uint32_t>(),
                                                     each.at("count").get<std::int32_t>(),
                                                     each.at("durable").get<std::int32_t>()));
    } else {
      slots.push_back(std::make_shared<BagItemData>(each.at("id").get<std::uint32_t>(),
                                                    each.at("count").get<std::int32_t>()));
    }
  }
  return slots;
}

}  // namespace Qub
