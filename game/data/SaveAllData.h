#pragma once
// The loaded world's main-thread state, owned by SaveDataManager: name and seed, the player's
// state and the revive position (the chunk records live in its ChunkRecordStore). A new one is
// an empty world with a default player.

#include "engine/core/Math.h"
#include "game/data/PlayerData.h"
#include "game/data/WorldInfo.h"

namespace Qub {

class SaveAllData {
public:
  WorldInfo worldInfo;
  PlayerData playerData;
  Engine::Int3 PlayerRevivePos{0, 80, 0};
};

}  // namespace Qub
