#pragma once
// Draws the 16 x 16 block tiles by material name ("stone", "grass_top", ...).
// Nothing here keeps shared mutable state: callable from any thread.
#include <string>
#include <vector>

#include "Image.h"

namespace AssetGen {

class TilePainter {
public:
    // Every tile name Paint knows, in a fixed order.
    static std::vector<std::string> Names();
    // The 16 x 16 tile of a material; an empty (0 x 0) image for an unknown name.
    static Image Paint(const std::string& name);
};

} // namespace AssetGen
