#pragma once
// The authoring side of structures: turns a model made of one cuboid part per block into a
// structure file. Parts are sorted by their centre (y, then x, then z, ascending; coordinates
// within 0.001 count as equal and keep the model's order), each is mapped to a block by the
// first rule whose objName its name contains, and the cell under its centre (the floor of each
// coordinate) takes that block unless a part before it took the cell: the lowest part wins.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "ModelPart.h"
#include "ObjToBlock.h"
#include "game/world/structure/IStructure.h"

namespace Qub {

class CheckObj {
public:
  // Name of the file WriteData writes.
  static constexpr std::string_view FileName = "myDictionary.json";

  // Which part names stand for which block, tried in order.
  std::vector<ObjToBlock> objChangeBlock;
  // Cell -> block id in the order the parts were taken; filled by Start.
  StructureBlocks blockDic;

  // Fills blockDic from the model's parts (see above); parts no rule names are skipped, and a
  // part that is not one block in size is logged as a warning, as it still stands for one
  // block only. Any thread.
  void Start(const std::vector<ModelPart>& parts);

  // Writes blockDic as the structure file FileName into folder (made when missing), logging
  // "Serialized JSON: " with the text and "Saved to: " with the full path. The path written, or
  // nullopt (logged) when the file cannot be written. Any thread.
  std::optional<std::filesystem::path> WriteData(const std::filesystem::path& folder) const;

  // The rules of a mapping file {"objChangeBlock": [{"objName": "Cobble", "blockID": 4}, ...]};
  // nullopt, logged with the file, when it is unreadable or a rule lacks either member. Any
  // thread.
  static std::optional<std::vector<ObjToBlock>> ReadObjChangeBlock(const std::filesystem::path& file);
};

}  // namespace Qub
