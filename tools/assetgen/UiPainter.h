#pragma once
// Placeholder interface sprites: slot frames, button, panel, bars, status symbols, crosshair.
// Nothing here keeps shared mutable state: callable from any thread.
#include <string>
#include <utility>
#include <vector>

#include "Image.h"

namespace AssetGen {

class UiPainter {
public:
    // Every sprite as (file name without extension, picture), in a fixed order.
    static std::vector<std::pair<std::string, Image>> Paint();
};

} // namespace AssetGen
