#pragma once
// The saved changes of one chunk (one element of save entry "MainWorld"): the blocks the player
// changed, by position relative to the chunk, and the contents of its storage blocks, by world
// position. A chunk works on its own copy and stores it back through the save manager, which
// keeps the shared map under its save lock.

#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/data/BagItemData.h"
#include "game/data/Int3Less.h"

namespace Qub {

class ChunkSaveDate {
public:
  Engine::Int3 position{0, 0, 0};
  std::map<Engine::Int3, std::uint32_t, Int3Less> changeBlocks;
  std::map<Engine::Int3, BagItemData::Slots, Int3Less> blockSaveItems;

  ChunkSaveDate() = default;
  explicit ChunkSaveDate(Engine::Int3 chunkPosition) : position(chunkPosition) {}

  // Records the block now at relativePos and stores this record with the save manager (so a
  // chunk's record enters the world save at its first change). Main thread.
  void ModifyBlocks(Engine::Int3 relativePos, std::uint32_t blockID);

  // A copy that shares no stack with this one; owned by the caller.
  ChunkSaveDate DeepCopy() const;

  nlohmann::json ToJson() const;
  // Throws nlohmann::json exceptions for another shape.
  static ChunkSaveDate FromJson(const nlohmann::json& json);
};

}  // namespace Qub
