#pragma once
// The block atlas "Blocks.png": 28 x 28 tiles of 16 pixels, tile [column, row] counted from the top left.
// Nothing here keeps shared mutable state: callable from any thread.
#include <string>
#include <vector>

#include "Image.h"

namespace AssetGen {

class BlockAtlas {
public:
    static constexpr int Division = 28;
    static constexpr int TileSize = 16;

    struct Slot {
        std::string tile; // painter name (TilePainter)
        int column;
        int row;
    };
    // Where every painted tile sits; the block table refers to these cells.
    static const std::vector<Slot>& Slots();
    // Paints the whole atlas; unused cells stay transparent.
    static Image Build();
    // Copies tile [column, row] out of an atlas.
    static Image Tile(const Image& atlas, int column, int row);
};

} // namespace AssetGen
