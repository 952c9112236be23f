#pragma once
// What the player may do in a world.

namespace Qub {

enum class WorldMode { Survival = 0, Creative = 1, Spectator = 2 };

}  // namespace Qub
