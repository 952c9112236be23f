/*
 * Lays the painted tiles out on one square picture and cuts single tiles out of it again. Slots is
 * the one table that ties a tile name to its cell: Build asks TilePainter for each name listed
 * there and pastes the result at the cell, while Tile copies a cell back out by column and row.
 */
#include "BlockAtlas.h"

#include "TilePainter.h"

namespace AssetGen {

const std::vector<BlockAtlas::Slot>& BlockAtlas::Slots()
{
    // Row 0 natural ground, 1 ores, 2 wood and furniture, 3 plants, 4 Christmas.
    static const std::vector<Slot> slots = {
        {"bedrock", 0, 0}, {"grass_top", 1, 0}, {"grass_side", 2, 0}, {"dirt", 3, 0}, {"stone", 4, 0},
        {"cobble", 5, 0}, {"sand", 6, 0}, {"sandstone_top", 7, 0}, {"sandstone_side", 8, 0},
        {"sandstone_bottom", 9, 0}, {"snow", 10, 0}, {"snow_side", 11, 0}, {"diorite", 12, 0},
        {"granite", 13, 0}, {"andesite", 14, 0}, {"glowstone", 15, 0}, {"water", 16, 0}, {"glass", 17, 0},
        {"coal_ore", 0, 1}, {"iron_ore", 1, 1}, {"gold_ore", 2, 1}, {"diamond_ore", 3, 1},
        {"log_side", 0, 2}, {"log_top", 1, 2}, {"planks", 2, 2}, {"leaves", 3, 2}, {"craft_top", 4, 2},
        {"craft_front", 5, 2}, {"craft_side", 6, 2}, {"box_front", 7, 2}, {"box_side", 8, 2},
        {"box_top", 9, 2}, {"smelter_front", 10, 2}, {"smelter_side", 11, 2}, {"smelter_top", 12, 2},
        {"door_bottom", 13, 2}, {"door_top", 14, 2}, {"bed_head", 15, 2}, {"bed_foot", 16, 2},
        {"bed_side", 17, 2}, {"torch", 18, 2}, {"register_front", 19, 2}, {"register_side", 20, 2},
        {"register_top", 21, 2},
        {"weeds", 0, 3}, {"red_flower", 1, 3}, {"yellow_flower", 2, 3},
        {"candy_a", 0, 4}, {"candy_b", 1, 4}, {"candy_c", 2, 4}, {"candy_d", 3, 4}, {"candy_e", 4, 4},
        {"cane_green", 5, 4}, {"cane_red", 6, 4}, {"gift_green_side", 7, 4}, {"gift_green_top", 8, 4},
        {"gift_red_side", 9, 4}, {"gift_red_top", 10, 4}, {"gingerbread", 11, 4}, {"xmas_bark", 12, 4},
        {"xmas_leaves", 13, 4}, {"xmas_top_a", 14, 4}, {"xmas_top_b", 15, 4}, {"xmas_top_c", 16, 4},
    };
    return slots;
}

Image BlockAtlas::Build()
{
    // The side is 28 * 16 = 448 pixels.
    Image atlas(Division * TileSize, Division * TileSize);
    // The slot {"cane_green", 5, 4} lands at pixel (80, 64). Paste replaces what is there, so two
    // slots given the same cell would leave only the later tile.
    for (const Slot& slot : Slots())
        atlas.Paste(TilePainter::Paint(slot.tile), slot.column * TileSize, slot.row * TileSize);
    return atlas;
}

Image BlockAtlas::Tile(const Image& atlas, int column, int row)
{
    // A cell outside the atlas gives a fully transparent tile, because Get answers out-of-range
    // reads with alpha 0.
    Image tile(TileSize, TileSize);
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x)
            tile.Set(x, y, atlas.Get(column * TileSize + x, row * TileSize + y));
    return tile;
}

} // namespace AssetGen
