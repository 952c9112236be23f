/*
 * Copies the player's record and converts it to and from JSON, leaving the stacks to BagItemData.
 * PutSlots and GetSlots carry the difference between an absent list and an empty one through the
 * save: absent is null, empty is an empty array. Numbers and position start from a default record,
 * which also supplies their fallbacks.
 */
#include "game/data/PlayerData.h"

#include "game/data/SaveJson.h"

#include <string>

namespace Qub {

namespace {

void PutSlots(nlohmann::json& json, const char* key, const std::optional<BagItemData::Slots>& slots) {
  json[key] = slots ? BagItemData::SlotsToJson(*slots) : nlohmann::json();
}

std::optional<BagItemData::Slots> GetSlots(const nlohmann::json& json, const char* key) {
  const auto found = json.find(key);
  // A missing key and a null both mean an absent list, so records without "holds" load too.
  if (found == json.end() || found->is_null()) return std::nullopt;
  return BagItemData::SlotsFromJson(*found, std::string("\"PlayerData\" ") + key);
}

}  // namespace

PlayerData PlayerData::DeepCopy() const {
  PlayerData copy = *this;
  // The copied optional still points at the original's stacks, so each list present is cloned.
  if (uses) copy.uses = BagItemData::CloneSlots(*uses);
  if (bags) copy.bags = BagItemData::CloneSlots(*bags);
  if (equips) copy.equips = BagItemData::CloneSlots(*equips);
  if (holds) copy.holds = BagItemData::CloneSlots(*holds);
  return copy;
}

nlohmann::json PlayerData::ToJson() const {
  nlohmann::json json = {
      {"savePos", SaveJson::FromInt3(savePos)}, {"health", health}, {"hungry", hungry}};
  PutSlots(json, "uses", uses);
  PutSlots(json, "bags", bags);
  PutSlots(json, "equips", equips);
  // Unlike the three lists above, which are written as null when absent, this key is left out
  // altogether.
  if (holds) PutSlots(json, "holds", holds);
  return json;
}

PlayerData PlayerData::FromJson(const nlohmann::json& json) {
  PlayerData data;
  // at() throws if the key is missing; the fallback covers only a value that is there but
  // unusable.
  data.savePos = SaveJson::Int3Or(json.at("savePos"), data.savePos, "\"PlayerData\" savePos");
  // The default 20 is passed both as upper limit and as fallback, so a saved 25 comes back as 20.
  data.health = static_cast<std::int32_t>(SaveJson::WholeOr(json.at("health"), 0, data.health, data.health, "\"PlayerData\" health"));
  data.hungry = static_cast<std::int32_t>(SaveJson::WholeOr(json.at("hungry"), 0, data.hungry, data.hungry, "\"PlayerData\" hungry"));
  data.uses = GetSlots(json, "uses");
  data.bags = GetSlots(json, "bags");
  data.equips = GetSlots(json, "equips");
  data.holds = GetSlots(json, "holds");
  return data;
}

}  // namespace Qub
