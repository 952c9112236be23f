#pragma once
// A Christmas tree's model, on its trunk cell: the tree's leaves are cells of their own (id 46,
// drawn by no chunk mesh) within range columns round the trunk and height cells above it, plus
// special cells of the tree's shape (the star, the tip); felling the tree removes them all.
// The scene values come from the model's component values ("height", "range",
// "specialPos": [[x, y, z], ...] from the trunk). Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Qub {

class ChristmasTreeEntity : public Engine::Component {
public:
  std::int32_t height = 0;
  std::int32_t range = 0;
  std::vector<Engine::Int3> specialPos;

  // The cells felling the tree at rootPos clears, in order: rootPos, the leaves found by
  // blockAt (y outer, then x, then z), then rootPos + each special cell.
  std::vector<Engine::Int3> RemovedCells(Engine::Int3 rootPos,
                                         const std::function<std::uint32_t(Engine::Int3)>& blockAt) const;
  // Sets those cells to air in one change of the chunk system (each drops as usual) and
  // removes this object.
  void OnRemove(Engine::Int3 rootPos);
};

}  // namespace Qub
