// Painting the terrain's tiles from the land: one picture per block of
// 32 x 32 cells, eight pixels to a cell, so neighbouring tiles meet without
// a seam. The sun stands in the north-west, as the relief light assumes.
#pragma once

#include <cstdint>
#include <vector>

#include "terrain/land.h"

namespace datagen {

constexpr int kTileSize = 256;  // pixels along each side of a tile

// RGB bytes, bottom row first as the TGA writer takes them. The bottom row is
// the block's south edge: the program maps v = 0 to the block's last row.
std::vector<uint8_t> paintTile(const Land& land, int columnBlock, int rowBlock);

// The colour of the ground at a grid point (column, row as reals), without
// rivers, for small overview pictures.
void groundColour(const Land& land, float column, float row, uint8_t rgb[3]);

// Forest colours, and only forest colours, lie in this box: the tree
// generator plants on these pixels of a tile.
struct ColourBox {
    uint8_t low[3];
    uint8_t high[3];
    bool contains(const uint8_t rgb[3]) const {
        for (int k = 0; k < 3; ++k)
            if (rgb[k] < low[k] || rgb[k] > high[k]) return false;
        return true;
    }
};
constexpr ColourBox kForestColours = {{60, 80, 48}, {88, 108, 83}};

}  // namespace datagen
