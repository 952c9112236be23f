#pragma once
// The loaded world, owned by SaveDataManager: name and seed, the chunk records by chunk
// position, the player's state and the revive position. A new one is an empty world with a
// default player.

#include <map>

#include "engine/core/Math.h"
#include "game/data/ChunkSaveDate.h"
#include "game/data/Int3Less.h"
#include "game/data/PlayerData.h"
#include "game/data/WorldInfo.h"

namespace Qub {

class SaveAllData {
public:
  WorldInfo worldInfo;
  std::map<Engine::Int3, ChunkSaveDate, Int3Less> chunkSaveData;
  PlayerData playerData;
  Engine::Int3 PlayerRevivePos{0, 80, 0};
};

}  // namespace Qub
