#pragma once
// Blocks: atlas tiles of the six faces, light, break times per tool grade, drops and sounds.
// Loaded by Lumo::TableCollection from "Table_Block.json"; rows are read-only after loading,
// and the lookup may be called from any thread.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "kit/Excel/ITable.h"
#include "kit/Excel/JsonField.h"
#include "kit/Excel/RowCache.h"

namespace Qub {

class Table_Block : public Lumo::ITable {
public:
  struct BlockConfig {
    std::uint8_t ID = 0;
    std::string BlockType;  // block class without "Block_"; a plain cube or plant when none
    // Face textures: [column, row] of a cell in the 28 x 28 atlas; Bottom also picks the
    // break particles.
    std::vector<std::int32_t> Front, Back, Left, Right, Top, Bottom;
    std::uint8_t Opacity = 0;  // non-zero: stops light and darkens neighbouring corners
    std::uint8_t Light = 0;    // light level emitted
    // Seconds to break: [0] with any tool; with a tool of ToolType, [min(count - 1, grade)].
    std::vector<float> Time;
    std::uint32_t DropItem = 0;
    std::int32_t Weight = 0;   // drops when Weight >= a uniform whole number in 0..99
    std::string BreakAudio;
    bool IsPlant = false;      // crossed planes instead of a cube
    bool IsObject = false;     // not read by the game
    std::string ToolType;      // tool kind that breaks it faster

    static constexpr auto Fields() {
      using R = BlockConfig;
      return std::tuple{
          Lumo::Field("ID", &R::ID),           Lumo::Field("BlockType", &R::BlockType),
          Lumo::Field("Front", &R::Front),     Lumo::Field("Back", &R::Back),
          Lumo::Field("Left", &R::Left),       Lumo::Field("Right", &R::Right),
          Lumo::Field("Top", &R::Top),         Lumo::Field("Bottom", &R::Bottom),
          Lumo::Field("Opacity", &R::Opacity), Lumo::Field("Light", &R::Light),
          Lumo::Field("Time", &R::Time),       Lumo::Field("DropItem", &R::DropItem),
          Lumo::Field("Weight", &R::Weight),   Lumo::Field("BreakAudio", &R::BreakAudio),
          Lumo::Field("IsPlant", &R::IsPlant), Lumo::Field("IsObject", &R::IsObject),
          Lumo::Field("ToolType", &R::ToolType)};
    }
  };

  std::vector<BlockConfig> allBlockConfigs;

  static constexpr auto Fields() {
    return std::tuple{Lumo::Field("allBlockConfigs", &Table_Block::allBlockConfigs)};
  }

  // Fills the row list from the file's object; throws std::invalid_argument.
  void FromJson(const nlohmann::json& object) override;

  // The block row with that ID, or null (a miss is not cached); points into allBlockConfigs.
  // Throws std::runtime_error when two rows share the ID.
  const BlockConfig* OnGetBlockConfig(std::uint8_t key) const;

private:
  Lumo::RowCache<std::uint8_t, BlockConfig> cache{&BlockConfig::ID, "Table_Block", "ID"};
};

}  // namespace Qub
