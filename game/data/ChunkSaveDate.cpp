#include "game/data/ChunkSaveDate.h"

#include "game/core/SaveDataManager.h"
#include "game/data/SaveJson.h"
#include "kit/Common/Utilities.h"

namespace Qub {

void ChunkSaveDate::ModifyBlocks(Engine::Int3 relativePos, std::uint32_t blockID) {
  changeBlocks[relativePos] = blockID;
  if (SaveDataManager* manager = SaveDataManager::Instance()) {
    manager->SaveChunkSaveData(*this);
  } else {
    Lumo::Utilities::Warn("[ChunkSaveDate]: a block changed while no world save is loaded");
  }
}

ChunkSaveDate ChunkSaveDate::DeepCopy() const {
  ChunkSaveDate copy = *this;
  for (auto& [cell, slots] : copy.blockSaveItems) slots = BagItemData::CloneSlots(slots);
  return copy;
}

nlohmann::json ChunkSaveDate::ToJson() const {
  nlohmann::json blocks = nlohmann::json::array();
  for (const auto& [cell, id] : changeBlocks) blocks.push_back({SaveJson::FromInt3(cell), id});
  nlohmann::json items = nlohmann::json::array();
  for (const auto& [cell, slots] : blockSaveItems)
    items.push_back({SaveJson::FromInt3(cell), BagItemData::SlotsToJson(slots)});
  return {{"position", SaveJson::FromInt3(position)},
          {"changeBlocks", std::move(blocks)},
          {"blockSaveItems", std::move(items)}};
}

ChunkSaveDate ChunkSaveDate::FromJson(const nlohmann::json& json) {
  ChunkSaveDate record(SaveJson::ToInt3(json.at("position")));
  for (const auto& pair : json.at("changeBlocks").get_ref<const nlohmann::json::array_t&>())
    record.changeBlocks[SaveJson::ToInt3(pair.at(0))] = pair.at(1).get<std::uint32_t>();
  for (const auto& pair : json.at("blockSaveItems").get_ref<const nlohmann::json::array_t&>())
    record.blockSaveItems[SaveJson::ToInt3(pair.at(0))] = BagItemData::SlotsFromJson(pair.at(1));
  return record;
}

}  // namespace Qub
