#pragma once
// The crack overlays shown while a block is dug, from the lightest stage to the heaviest.
// Nothing here keeps shared mutable state: callable from any thread.
#include <vector>

#include "Image.h"

namespace AssetGen {

class CrackPainter {
public:
    static constexpr int Stages = 10;
    // Stages 16 x 16 pictures; each holds every crack pixel of the stage before it.
    static std::vector<Image> Paint();
};

} // namespace AssetGen
