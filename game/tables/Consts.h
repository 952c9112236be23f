#pragma once
// Game-wide constants: input action names, fixed values, item categories and asset paths.

#include <string_view>

#include "engine/core/NameHash.h"

namespace Qub {

struct Consts {
  // Names of the input actions of the "Player" map.
  struct Input {
    static constexpr std::string_view Move = "Move";
    static constexpr std::string_view Look = "Look";
    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view Pause = "Pause";
    static constexpr std::string_view Cursor = "Cursor";
    static constexpr std::string_view Put = "Put";
    static constexpr std::string_view Dig = "Dig";
    static constexpr std::string_view Bag = "Bag";
    static constexpr std::string_view Run = "Run";
  };

  // Animation states, by the hash of their names.
  struct Animation {
    static constexpr int Empty = Engine::NameHash("Empty");
    static constexpr int Hit = Engine::NameHash("Hit");
    static constexpr int Put = Engine::NameHash("Put");
    static constexpr int Idle = Engine::NameHash("Idle");
    static constexpr int Move = Engine::NameHash("Move");
    static constexpr int Attack = Engine::NameHash("Attack");
    static constexpr int OpenBox = Engine::NameHash("chest_open");
    static constexpr int ClosedBox = Engine::NameHash("chest_close");
    static constexpr int OpenDoor = Engine::NameHash("Door_Open");
    static constexpr int ClosedDoor = Engine::NameHash("Door_Close");
    // The smelter's fire: shown while it burns, hidden at "Idle".
    static constexpr int Burning = Engine::NameHash("Burning");
  };

  struct Value {
    static constexpr std::string_view MyWorld = "My World";  // the default world's name
    static constexpr std::string_view SaveKeyForBlockForwardData = "BlockForwardData";
    static constexpr std::string_view SaveKeyForWorldScreenshot = "Screenshot";
    static constexpr std::string_view SavePlayerRevivePos = "PlayerRevivePos";
    static constexpr int ATK = 1;                  // the player's base attack
    static constexpr int Division = 28;            // cells per side of the block atlas
    static constexpr float BlockDropScale = 0.2f;  // a dropped block's scale
    static constexpr float BlockHandScale = 0.06f; // the block model's scale in the hand
    static constexpr float OperateInterval = 0.3f; // seconds between dig, place or attack
    static constexpr std::string_view NameForBlockMesh = "Block";
    static constexpr std::string_view NameForVoxelMesh = "Voxel";
    static constexpr int ChunkWaterLine = 45;      // sea level of the terrain
    static constexpr int AnimalFlyHeight = 68;     // where flying animals spawn and fly
  };

  struct Type {
    static constexpr std::string_view Tool = "Equipment";  // the item category of tools
  };

  struct Path {
    // Icon sprites; {0} is the item's Icon.
    static constexpr std::string_view Icon = "Assets/Res/MainBundle/Textures/Icons/{0}.png";
    // Structure files; {0} is the structure's name.
    static constexpr std::string_view JsonPath = "Assets/Res/MainBundle/StructureData/{0}.json";
  };
};

}  // namespace Qub
