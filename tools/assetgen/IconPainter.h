#pragma once
// Item icons: drawn 16 x 16 pictures for tools, armour, food and materials, and 32 x 32
// Nothing here keeps shared mutable state: callable from any thread.
// isometric cubes for block items, made from their atlas tiles.
#include <string>

#include "Image.h"

namespace AssetGen {

class IconPainter {
public:
    // Uses atlas for the icons of flat blocks (plants, torch, door, bed); the atlas must outlive the painter.
    explicit IconPainter(const Image& atlas);

    // The drawn icon of an icon name; an empty (0 x 0) image when the name has no drawing.
    Image Drawn(const std::string& icon) const;
    // A 32 x 32 isometric cube showing top above, front on the left and right on the right.
    static Image Cube(const Image& top, const Image& front, const Image& right);

private:
    Image TileNamed(const std::string& tile) const;
    Image Door() const;
    Image Bed() const;

    const Image& atlas;
};

} // namespace AssetGen
