#pragma once
// Reads an authored model made of named cuboid parts. The file is a tree of nodes:
//   {"name": "Castle", "parts": [{"name": "Cobble.001", "centre": [x, y, z], "size": [1, 1, 1]}],
//    "children": [ ...nodes... ]}
// Centres are in the model's space for every node (nodes group parts; they do not move them).

#include <filesystem>
#include <optional>
#include <vector>

#include "ModelPart.h"

namespace Qub {

class CuboidModel {
public:
  // The parts of the root node and all its descendants, depth first (a node's own parts before
  // its children's); nullopt, logged with the file and the node, when the file is unreadable or
  // a part lacks a name or three numbers for its centre or size. Any thread.
  static std::optional<std::vector<ModelPart>> Read(const std::filesystem::path& file);
};

}  // namespace Qub
