#pragma once
// The six save entries as they were at one instant: taken on the main thread under the save
// lock and handed to the saving thread, which owns it from then on. Only the chunk records that
// changed since the previous copy are in it, as frozen copies made when they changed (so taking
// the copy moves pointers, not records); the writer keeps the encodings of the others.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/ChunkSaveDate.h"
#include "game/data/Int3Less.h"
#include "game/data/PlayerData.h"
#include "game/data/WorldInfo.h"

namespace Qub {

struct SaveCopy {
  WorldInfo worldInfo;
  std::vector<std::shared_ptr<const ChunkSaveDate>> changedChunks;
  PlayerData playerData;
  Engine::Int3 revivePos{0, 80, 0};
  std::map<Engine::Int3, Engine::Vec3, Int3Less> blockForward;
  std::shared_ptr<const std::vector<std::uint8_t>> screenshot;  // null: no screenshot yet
};

}  // namespace Qub
