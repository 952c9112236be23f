/*
 * Keeps one chunk's changes in two maps and converts them to and from JSON. ModifyBlocks passes
 * the whole record to the save manager at each change, while DeepCopy makes a record whose stacks
 * can be read apart from the live ones. FromJson refuses a record with a bad chunk position, but
 * drops single bad entries and logs how many.
 */
#include "game/data/ChunkSaveDate.h"

#include <fmt/format.h>

#include "game/blocks/Block.h"
#include "game/core/SaveDataManager.h"
#include "game/data/SaveJson.h"
#include "game/world/ChunkGrid.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ChunkSaveDateLog = Lumo::GameLog("ChunkSaveDate");
constexpr auto SaveDataManagerLog = Lumo::GameLog("SaveDataManager");

}  // namespace

namespace Qub {

void ChunkSaveDate::ModifyBlocks(Engine::Int3 relativePos, std::uint32_t blockID) {
  // A second change to the same cell replaces the first, so the map holds just the latest id.
  changeBlocks[relativePos] = blockID;
  // Without a manager the change stays in this object alone and is not stored.
  if (SaveDataManager* manager = SaveDataManager::Instance()) {
    manager->SaveChunkSaveData(*this);
  } else {
    ChunkSaveDateLog.Warn("a block changed while no world save is loaded");
  }
}

ChunkSaveDate ChunkSaveDate::DeepCopy() const {
  ChunkSaveDate copy = *this;
  // The plain copy above duplicated the map but still points at the same stacks; each list is
  // replaced by its deep copy.
  for (auto& [cell, slots] : copy.blockSaveItems) slots = BagItemData::CloneSlots(slots);
  return copy;
}

nlohmann::json ChunkSaveDate::ToJson() const {
  nlohmann::json blocks = nlohmann::json::array();
  // Cells are not strings and cannot be JSON object keys, so each entry is saved as a pair of cell
  // and id, read back by index 0 and 1.
  for (const auto& [cell, id] : changeBlocks) blocks.push_back({SaveJson::FromInt3(cell), id});
  nlohmann::json items = nlohmann::json::array();
  for (const auto& [cell, slots] : blockSaveItems)
    items.push_back({SaveJson::FromInt3(cell), BagItemData::SlotsToJson(slots)});
  return {{"position", SaveJson::FromInt3(position)},
          {"changeBlocks", std::move(blocks)},
          {"blockSaveItems", std::move(items)}};
}

ChunkSaveDate ChunkSaveDate::FromJson(const nlohmann::json& json) {
  const nlohmann::json& at = json.at("position");
  ChunkSaveDate record(SaveJson::ToInt3(at));
  // An exact multiple leaves remainder 0 on both sides of zero, so chunks at negative positions
  // pass; the height must be 0.
  if (record.position.x % ChunkGrid::SizeX != 0 || record.position.y != 0 || record.position.z % ChunkGrid::SizeZ != 0)
    throw nlohmann::json::other_error::create(501, at.dump() + " is not a chunk position", &at);
  const std::string where = fmt::format("chunk ({}, {}, {})", record.position.x, record.position.y, record.position.z);
  int dropped = 0;
  for (const auto& pair : json.at("changeBlocks").get_ref<const nlohmann::json::array_t&>()) {
    // The try sits inside the loop so that one unusable entry costs only itself and the rest of
    // the chunk still loads.
    try {
      const Engine::Int3 cell = SaveJson::ToInt3(pair.at(0));
      if (!ChunkGrid::InRange(cell))
        throw nlohmann::json::other_error::create(501, "a cell outside the chunk", &pair);
      // Air is the highest id accepted, so a removed block loads as a change like any other.
      record.changeBlocks[cell] = static_cast<std::uint32_t>(SaveJson::ToWhole(pair.at(1), 0, Block::Air));
    } catch (const nlohmann::json::other_error&) {
      ++dropped;
    }
  }
  for (const auto& pair : json.at("blockSaveItems").get_ref<const nlohmann::json::array_t&>()) {
    try {
      // These keys are world positions, so the chunk range test above does not apply. Unusable
      // stacks are emptied inside SlotsFromJson and do not add to dropped.
      record.blockSaveItems[SaveJson::ToInt3(pair.at(0))] = BagItemData::SlotsFromJson(pair.at(1), where);
    } catch (const nlohmann::json::other_error&) {
      ++dropped;
    }
  }
  if (dropped > 0)
    SaveDataManagerLog.Warn(
        fmt::format("\"MainWorld\" {}: {} changed blocks or storage cells with "
                    "unusable positions or ids are left out",
                    where, dropped));
  return record;
}

}  // namespace Qub
