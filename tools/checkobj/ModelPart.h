#pragma once
// One mesh part of an authored model: its name and the centre and size of its bounding box,
// in the model's own space (one unit per block).

#include <string>

#include "engine/core/Math.h"

namespace Qub {

struct ModelPart {
  std::string name;
  Engine::Vec3 centre{0, 0, 0};
  Engine::Vec3 size{1, 1, 1};
};

}  // namespace Qub
